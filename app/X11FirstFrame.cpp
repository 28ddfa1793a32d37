#include "X11FirstFrame.h"

#include "WindowWatcher.h"
#include "X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zvonkopad {

namespace {

// The longest the window's first showing is held for its first paint: the
// manager shows no picture of it at all while the counter says "drawing".
constexpr int HoldBound = 1000; // ms

class FirstFrame : public WindowWatcher, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    FirstFrame(QWidget *window, xcb_connection_t *connection, std::function<void()> onScreen)
        : WindowWatcher(window), connection_(connection), onScreen_(std::move(onScreen)),
          counterProperty_(internAtom(connection, "_NET_WM_SYNC_REQUEST_COUNTER")),
          protocols_(internAtom(connection, "WM_PROTOCOLS")),
          syncRequest_(internAtom(connection, "_NET_WM_SYNC_REQUEST")),
          frameDrawn_(internAtom(connection, "_NET_WM_FRAME_DRAWN")),
          frameTimings_(internAtom(connection, "_NET_WM_FRAME_TIMINGS"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~FirstFrame() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (counter_ != 0) {
            xcb_sync_destroy_counter(connection_, counter_);
            xcb_flush(connection_);
        }
    }

    FirstFrame(const FirstFrame &) = delete;
    FirstFrame &operator=(const FirstFrame &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || counter_ == 0) {
            return false;
        }
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (client->window != id_ || client->format != 32) {
            return false;
        }
        const std::uint32_t *data = client->data.data32;
        if (client->type == frameDrawn_) {
            // Told for every picture the counter marked whole. The first
            // comes with the screen's next frame, which can be before
            // XWayland has handed the picture over; a second, with no
            // change, comes a frame after that.
            if (released_ && !again_) {
                again_ = true;
                setCounter(value_ + 1); // drawing
                setCounter(value_ + 1); // whole, with nothing changed
            } else if (again_) {
                tell();
            }
            return true; // Qt knows neither message and would warn of each
        }
        if (client->type == frameTimings_) {
            return true;
        }
        if (client->type == protocols_ && data[0] == syncRequest_ && released_ && !restored_) {
            // Asked to answer a change of size: the manager waits on the
            // extended counter, Qt answers on its basic one only, so this
            // one follows once Qt has handled it. (Its even value is ahead.)
            const std::int64_t value =
                static_cast<std::int64_t>(data[2]) | (static_cast<std::int64_t>(data[3]) << 32);
            QTimer::singleShot(0, this, [this, value] {
                if (value > value_) {
                    setCounter(value);
                }
            });
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window()) {
            return false;
        }
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            hold();
        } else if (event->type() == QEvent::Paint && shown_ && !painted_) {
            painted_ = true;
            // After the paint has gone to the server: the same connection
            // keeps the order. With nothing held, that is all there is.
            QTimer::singleShot(0, this, [this] {
                if (counter_ == 0) {
                    tell();
                } else {
                    release();
                }
            });
        }
        return false;
    }

private:
    // Just before the map: the counter goes beside Qt's, at an odd value,
    // "a picture is being drawn".
    void hold()
    {
        id_ = static_cast<xcb_window_t>(window()->winId());
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, id_, counterProperty_, XCB_ATOM_CARDINAL, 0, 2),
            nullptr);
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
            xcb_get_property_value_length(reply) == 4) {
            basic_ = *static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        }
        std::free(reply);
        if (basic_ == 0) {
            return; // nothing to go beside: told at the first paint
        }
        counter_ = xcb_generate_id(connection_);
        xcb_sync_create_counter(connection_, counter_, xcb_sync_int64_t{0, 1});
        value_ = 1;
        const std::uint32_t counters[] = {basic_, counter_};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, counterProperty_,
                            XCB_ATOM_CARDINAL, 32, 2, counters);
        xcb_flush(connection_);
        QTimer::singleShot(HoldBound, this, [this] { release(); });
    }

    // The first picture is whole: an even value.
    void release()
    {
        if (released_) {
            return;
        }
        released_ = true;
        setCounter(value_ + 1);
    }

    // Odd while a picture is being drawn, even once it is whole.
    void setCounter(std::int64_t value)
    {
        value_ = value;
        xcb_sync_set_counter(connection_, counter_,
                             xcb_sync_int64_t{static_cast<std::int32_t>(value >> 32),
                                              static_cast<std::uint32_t>(value)});
        xcb_flush(connection_);
    }

    // Once told, the window goes back to Qt's counter alone: with the
    // extended one still named, GNOME Shell showed the window black for a
    // frame as it was hidden.
    void tell()
    {
        if (counter_ != 0 && !restored_) {
            restored_ = true;
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, counterProperty_,
                                XCB_ATOM_CARDINAL, 32, 1, &basic_);
            xcb_flush(connection_);
        }
        if (onScreen_) {
            std::exchange(onScreen_, {})();
        }
    }

    xcb_connection_t *connection_;
    std::function<void()> onScreen_;
    xcb_atom_t counterProperty_;
    xcb_atom_t protocols_;
    xcb_atom_t syncRequest_;
    xcb_atom_t frameDrawn_;
    xcb_atom_t frameTimings_;
    xcb_window_t id_ = 0;
    std::uint32_t basic_ = 0; // Qt's
    xcb_sync_counter_t counter_ = 0;
    std::int64_t value_ = 0;
    bool shown_ = false;
    bool painted_ = false;
    bool released_ = false;
    bool again_ = false;
    bool restored_ = false;
};

} // namespace

bool tellWhenFirstOnScreen(QWidget *window, std::function<void()> onScreen)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || window->windowFlags().testFlag(Qt::FramelessWindowHint) ||
        !supportedByWindowManager(connection, internAtom(connection, "_NET_WM_FRAME_DRAWN"))) {
        return false;
    }
    new FirstFrame(window, connection, std::move(onScreen));
    return true;
}

} // namespace zvonkopad

#include "X11FirstFrame.moc"
