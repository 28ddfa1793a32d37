/*
 * Placement by the toolkit alone, through one shared stateless object that inherits showOver()
 * unchanged.
 */
#include "WindowPlacement.h"

#include "Placement.h"

namespace zvonkopad {

namespace {

class ToolkitPlacement : public WindowPlacement
{
public:
    void prepare(QWidget *) override {}
    void showCentred(QWidget *window, const std::function<void()> &show) override
    {
        // Moved first, so that it is mapped already centred.
        centerOnScreen(window);
        show();
    }
};

} // namespace

WindowPlacement &toolkitPlacement()
{
    static ToolkitPlacement placement;
    return placement;
}

} // namespace zvonkopad
