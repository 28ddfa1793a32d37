#pragma once

#include <QObject>
#include <QWidget>

namespace zvonkopad {

// An event filter on one window that lives and goes with the window.
class WindowWatcher : public QObject
{
    Q_OBJECT

public:
    explicit WindowWatcher(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    [[nodiscard]] QWidget *window() const { return window_; }

private:
    QWidget *window_;
};

} // namespace zvonkopad
