#pragma once

#include <QPushButton>

namespace zvonkopad {

// A push button filled with a flat face colour whose caption breaks between
// words when it is too wide for the button, as QPushButton never does.
class FaceButton : public QPushButton
{
public:
    FaceButton(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zvonkopad
