// A click on a window its message box blocked, handed over by the window
// manager only after the box closed, must not reach the window; the
// player's clicks after the closing must.
#include "X11WindowManager.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>

namespace {

using zvonkopad::ClicksWhileBlocked;

// Whether Qt would get the button event: the filter passes it on.
bool reachesQt(ClicksWhileBlocked &clicks, const QWidget &window, std::uint8_t type,
               std::uint32_t time, std::uint8_t button = 1)
{
    xcb_button_press_event_t event{};
    event.response_type = type;
    event.detail = button;
    event.time = time;
    event.event = static_cast<xcb_window_t>(window.winId());
    return !clicks.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
}

TEST(ClicksWhileBlocked, aClickStampedBeforeTheBoxClosedIsHeldBackWithItsRelease)
{
    auto window = std::make_unique<QWidget>();
    window->winId();
    ClicksWhileBlocked &clicks = ClicksWhileBlocked::of(window.get());
    EXPECT_EQ(&ClicksWhileBlocked::of(window.get()), &clicks) << "one per window";

    // Before any box has closed, every click is the player's.
    EXPECT_TRUE(reachesQt(clicks, *window, XCB_BUTTON_PRESS, 100));
    EXPECT_TRUE(reachesQt(clicks, *window, XCB_BUTTON_RELEASE, 110));

    clicks.boxClosedAt(1000);
    struct Event
    {
        const char *what;
        std::uint8_t type;
        std::uint32_t time;
        bool reaches;
    };
    const Event events[] = {
        // Made while the box was up, handed over after: press and release
        // both held back, though the release is stamped after the closing.
        {"late press", XCB_BUTTON_PRESS, 990, false},
        {"its release", XCB_BUTTON_RELEASE, 1005, false},
        // The player's next click.
        {"new press", XCB_BUTTON_PRESS, 1200, true},
        {"new release", XCB_BUTTON_RELEASE, 1210, true},
        // A release whose press was not held back reaches Qt.
        {"lone release", XCB_BUTTON_RELEASE, 1300, true},
    };
    for (const Event &e : events) {
        EXPECT_EQ(reachesQt(clicks, *window, e.type, e.time), e.reaches) << e.what;
    }
}

TEST(ClicksWhileBlocked, otherWindowsAndTheServerClockWrapAreJudgedRight)
{
    auto window = std::make_unique<QWidget>();
    auto other = std::make_unique<QWidget>();
    window->winId();
    other->winId();
    ClicksWhileBlocked &clicks = ClicksWhileBlocked::of(window.get());
    // Just after the server's 32-bit clock wrapped.
    clicks.boxClosedAt(5);
    EXPECT_FALSE(reachesQt(clicks, *window, XCB_BUTTON_PRESS, 0xFFFFFFF0U)) << "before the wrap";
    EXPECT_FALSE(reachesQt(clicks, *window, XCB_BUTTON_RELEASE, 8));
    EXPECT_TRUE(reachesQt(clicks, *window, XCB_BUTTON_PRESS, 20)) << "after the closing";
    EXPECT_TRUE(reachesQt(clicks, *window, XCB_BUTTON_RELEASE, 25));
    // Another window's clicks are not this filter's.
    EXPECT_TRUE(reachesQt(clicks, *other, XCB_BUTTON_PRESS, 1));
    // A closing noted earlier than one before it does not move the mark back.
    clicks.boxClosedAt(3);
    EXPECT_FALSE(reachesQt(clicks, *window, XCB_BUTTON_PRESS, 4));
}

} // namespace
