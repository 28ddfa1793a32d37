#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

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

// Runs a task at the window's show events (or at the next one alone). Qt
// sends a window its show event once it has made the window's X window and
// counts it visible, and before it maps it.
class AtShowEvents : public WindowWatcher
{
    Q_OBJECT

public:
    enum class Times
    {
        Once,
        Always
    };

    AtShowEvents(QWidget *window, Times times, std::function<void()> task)
        : WindowWatcher(window), once_(times == Times::Once), task_(std::move(task))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window() && event->type() == QEvent::Show) {
            if (once_) {
                watched->removeEventFilter(this);
                deleteLater();
            }
            task_();
        }
        return false;
    }

private:
    bool once_;
    std::function<void()> task_;
};

} // namespace zvonkopad
