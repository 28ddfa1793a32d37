// Where windows open under an X11 window manager, against a small stand-in
// manager on the same X server: one that tells the frame before the map,
// one that answers late or never, one that answers with zeros (as mutter
// 44 and later), one that does not offer to (as KWin) and one that besides
// moves no window it has not mapped (as weston's). Places are judged in
// device pixels, as the manager sees them; ctest runs the cases again at
// the scales desktops offer.
#include "X11Placement.h"
#include "QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace zvonkopad::test {
namespace {

using std::chrono::milliseconds;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

// The win_gravity of a window's WM_NORMAL_HINTS, 0 when it gives none.
std::uint32_t gravityOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                               nullptr);
    std::uint32_t gravity = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 18 * 4) {
        const auto *hints = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        gravity = (hints[0] & (1U << 9)) != 0 ? hints[17] : 0;
    }
    std::free(reply);
    return gravity;
}

// Takes the screen as window manager: maps what is mapped, answers frame
// requests (after a delay, or never) with a fixed frame, and notes what each
// window asked for at its map. It draws no frame: the cases check where the
// client asked to be, and with which gravity.
class FakeWindowManager
{
public:
    struct Manner
    {
        bool offersFrameRequest;
        std::optional<milliseconds> answerAfter; // none: never answers
        // Lets go of a hidden window with its client area where the top of
        // its frame was, as mutter and marco do.
        bool movesWhenLettingGo = false;
        // Moves a window that is not mapped yet as the client asks; weston's
        // XWayland manager does not.
        bool grantsMoves = true;
        // Answers with an empty frame, as mutter 44 and later do.
        bool answersZeros = false;
        // Offers _NET_MOVERESIZE_WINDOW, as KWin does.
        bool offersMoveResize = false;
    };

    // A _NET_MOVERESIZE_WINDOW a client sent: its gravity and flags (the
    // first value) and the place and size asked.
    struct MoveRequest
    {
        std::uint32_t gravityAndFlags;
        QRect place;
    };

    static constexpr std::array<std::uint32_t, 4> Extents{3, 5, 24, 2}; // left, right, top, bottom

    explicit FakeWindowManager(Manner manner) : manner_(manner)
    {
        connection_ = xcb_connect(nullptr, nullptr);
        request_ = atom(connection_, "_NET_REQUEST_FRAME_EXTENTS");
        extents_ = atom(connection_, "_NET_FRAME_EXTENTS");
        moveResize_ = atom(connection_, "_NET_MOVERESIZE_WINDOW");
        marker_ = atom(connection_, "ZVONKOPAD_TEST_MARKER");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t redirect =
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *error = xcb_request_check(
            connection_,
            xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &redirect));
        taken_ = error == nullptr;
        std::free(error);
        std::vector<xcb_atom_t> supported{extents_};
        if (manner.offersFrameRequest) {
            supported.push_back(request_);
        }
        if (manner.offersMoveResize) {
            supported.push_back(moveResize_);
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root,
                            atom(connection_, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            supported.size(), supported.data());
        xcb_flush(connection_);
        taken_ = taken_ && pipe(stop_.data()) == 0;
        thread_ = std::thread([this] { run(); });
    }

    ~FakeWindowManager()
    {
        [[maybe_unused]] const ssize_t written = write(stop_[1], "x", 1);
        thread_.join();
        close(stop_[0]);
        close(stop_[1]);
        xcb_disconnect(connection_);
    }

    FakeWindowManager(const FakeWindowManager &) = delete;
    FakeWindowManager &operator=(const FakeWindowManager &) = delete;

    [[nodiscard]] bool tookTheScreen() const { return taken_; }

    [[nodiscard]] int requests() const
    {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

    // How many hidden windows the manager has moved as it let go of them,
    // each move done by the server.
    [[nodiscard]] int movedWhenLettingGo() const
    {
        const std::lock_guard lock(mutex_);
        return movedWhenLettingGo_;
    }

    // The gravity each window had when its map reached the manager.
    [[nodiscard]] std::vector<std::uint32_t> gravitiesAtMap() const
    {
        const std::lock_guard lock(mutex_);
        return gravities_;
    }

    // The move requests that reached the manager before the last marker,
    // once one has (sendMarker() sends one on the client's connection, after
    // all it sent before); none till then.
    [[nodiscard]] std::optional<std::vector<MoveRequest>> movesBeforeMarker() const
    {
        const std::lock_guard lock(mutex_);
        return movesBeforeMarker_;
    }

    void sendMarker(xcb_connection_t *client) const
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.type = marker_;
        xcb_send_event(client, 0, xcb_setup_roots_iterator(xcb_get_setup(client)).data->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(client);
    }

private:
    struct Due
    {
        xcb_window_t window;
        std::chrono::steady_clock::time_point at;
    };

    void run()
    {
        const int fd = xcb_get_file_descriptor(connection_);
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                handle(event);
                std::free(event);
            }
            answerWhatIsDue();
            int timeout = -1;
            if (!due_.empty()) {
                const auto left = std::chrono::duration_cast<milliseconds>(
                    due_.front().at - std::chrono::steady_clock::now());
                timeout = static_cast<int>(std::max<milliseconds::rep>(0, left.count()));
            }
            std::array<pollfd, 2> fds{pollfd{fd, POLLIN, 0}, pollfd{stop_[0], POLLIN, 0}};
            poll(fds.data(), fds.size(), timeout);
            if ((fds[1].revents & POLLIN) != 0 || xcb_connection_has_error(connection_) != 0) {
                return;
            }
        }
    }

    void handle(const xcb_generic_event_t *event)
    {
        switch (event->response_type & 0x7F) {
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (message->type == request_) {
                const std::lock_guard lock(mutex_);
                ++requests_;
                if (manner_.answerAfter) {
                    due_.push_back(
                        {message->window, std::chrono::steady_clock::now() + *manner_.answerAfter});
                }
            } else if (message->type == moveResize_) {
                const std::lock_guard lock(mutex_);
                const auto value = [message](int i) {
                    return static_cast<std::int32_t>(message->data.data32[i]);
                };
                moves_.push_back(
                    {message->data.data32[0], QRect(value(1), value(2), value(3), value(4))});
            } else if (message->type == marker_) {
                const std::lock_guard lock(mutex_);
                movesBeforeMarker_ = moves_;
            }
            break;
        }
        case XCB_MAP_REQUEST: {
            const xcb_window_t window =
                reinterpret_cast<const xcb_map_request_event_t *>(event)->window;
            const std::uint32_t gravity = gravityOf(connection_, window);
            {
                const std::lock_guard lock(mutex_);
                gravities_.push_back(gravity);
            }
            xcb_map_window(connection_, window);
            xcb_flush(connection_);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            if (!manner_.grantsMoves) {
                break;
            }
            const auto *configure = reinterpret_cast<const xcb_configure_request_event_t *>(event);
            const std::array<std::int32_t, 4> values{configure->x, configure->y, configure->width,
                                                     configure->height};
            xcb_configure_window(connection_, configure->window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 values.data());
            xcb_flush(connection_);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto *unmap = reinterpret_cast<const xcb_unmap_notify_event_t *>(event);
            // Qt also sends one of its own to the root, as ICCCM asks.
            if (manner_.movesWhenLettingGo && (event->response_type & 0x80) == 0) {
                xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(
                    connection_, xcb_get_geometry(connection_, unmap->window), nullptr);
                if (geometry) {
                    const std::array<std::uint32_t, 1> y{
                        static_cast<std::uint32_t>(geometry->y - static_cast<int>(Extents[2]))};
                    xcb_configure_window(connection_, unmap->window, XCB_CONFIG_WINDOW_Y, y.data());
                    // A round trip: the move is done when it is counted.
                    std::free(xcb_get_input_focus_reply(connection_,
                                                        xcb_get_input_focus(connection_), nullptr));
                    const std::lock_guard lock(mutex_);
                    ++movedWhenLettingGo_;
                }
                std::free(geometry);
            }
            break;
        }
        default:
            break;
        }
    }

    void answerWhatIsDue()
    {
        const auto now = std::chrono::steady_clock::now();
        while (!due_.empty() && due_.front().at <= now) {
            constexpr std::array<std::uint32_t, 4> zeros{};
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, due_.front().window, extents_,
                                XCB_ATOM_CARDINAL, 32, Extents.size(),
                                manner_.answersZeros ? zeros.data() : Extents.data());
            xcb_flush(connection_);
            due_.erase(due_.begin());
        }
    }

    Manner manner_;
    xcb_connection_t *connection_ = nullptr;
    xcb_atom_t request_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    xcb_atom_t moveResize_ = XCB_ATOM_NONE;
    xcb_atom_t marker_ = XCB_ATOM_NONE;
    bool taken_ = false;
    std::array<int, 2> stop_{-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    int requests_ = 0;
    int movedWhenLettingGo_ = 0;
    std::vector<std::uint32_t> gravities_;
    std::vector<MoveRequest> moves_;
    std::optional<std::vector<MoveRequest>> movesBeforeMarker_;
    std::vector<Due> due_; // only the manager's thread touches it
};

// What a window's opening may take beyond its wait, on a busy machine.
constexpr milliseconds Slack{100};
// FakeWindowManager::Extents as Qt orders them, in device pixels.
constexpr QMargins Frame{3, 24, 5, 2};
constexpr std::uint32_t CentreGravity = XCB_GRAVITY_CENTER;
constexpr std::uint32_t StaticGravity = XCB_GRAVITY_STATIC;

QWidget *framedWindow(Qt::WindowFlags flags = Qt::Window)
{
    auto *window = new QWidget(nullptr, flags);
    window->setFixedSize(400, 297);
    return window;
}

xcb_connection_t *qtConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(qtConnection())).data->root;
}

// Where the client area of a window is on the screen, in device pixels, as
// the server has it.
QRect onScreen(const QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, rootWindow(), 0, 0), nullptr);
    xcb_get_geometry_reply_t *size =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    const QRect shown =
        place && size ? QRect(place->dst_x, place->dst_y, size->width, size->height) : QRect();
    std::free(place);
    std::free(size);
    return shown;
}

// How far the middle of the window, with the frame it is given, lies from
// the middle of within (device pixels; the whole screen by default).
QPointF offCentre(const QWidget *window, const QMargins &frame, QRectF within = {})
{
    if (within.isNull()) {
        xcb_get_geometry_reply_t *root = xcb_get_geometry_reply(
            qtConnection(), xcb_get_geometry(qtConnection(), rootWindow()), nullptr);
        within = QRectF(0, 0, root->width, root->height);
        std::free(root);
    }
    return QRectF(onScreen(window).marginsAdded(frame)).center() - within.center();
}

void expectCentred(const QWidget *window, const QMargins &frame, const QRectF &within = {})
{
    const QPointF offset = offCentre(window, frame, within);
    EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 1) << offset.y();
}

// Shows the window through the placement; returns how long it took.
milliseconds showCentred(X11Placement &placement, QWidget *window)
{
    QElapsedTimer clock;
    clock.start();
    placement.showCentred(window, [window] { window->show(); });
    return milliseconds(clock.elapsed());
}

struct Manager
{
    const char *name;
    FakeWindowManager::Manner manner;
    bool frameTold;         // the window is centred with the frame the manager told
    int requestsForTwo;     // frame requests the manager sees for two windows
    milliseconds firstWait; // at least this long at the first window's opening
};

// The first window waits for the answer, within the bound; where the frame
// is not told, it is centred by its client area and mapped with centre
// gravity, so that the manager centres its frame, and gets back Qt's
// gravity once mapped. A request that went unanswered is not made again.
TEST(X11Placement, framedWindowsAreCentredWithTheFrameOrLeftToTheManagerToCentre)
{
    const Manager managers[] = {
        {"answers at once", {true, milliseconds(0)}, true, 2, milliseconds(0)},
        {"answers late", {true, milliseconds(60)}, true, 2, milliseconds(60)},
        {"never answers", {true, std::nullopt}, false, 1, X11Placement::AnswerBound},
        {"answers with zeros",
         {true, milliseconds(0), false, true, true},
         false,
         2,
         milliseconds(0)},
        {"offers no request, moves nothing",
         {false, std::nullopt, false, false},
         false,
         0,
         milliseconds(0)},
    };
    for (const Manager &manager : managers) {
        SCOPED_TRACE(manager.name);
        FakeWindowManager wm(manager.manner);
        ASSERT_TRUE(wm.tookTheScreen());
        X11Placement placement;
        std::unique_ptr<QWidget> first(framedWindow());
        std::unique_ptr<QWidget> second(framedWindow());

        const milliseconds firstWait = showCentred(placement, first.get());
        const milliseconds secondWait = showCentred(placement, second.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(second.get()));
        std::cout << manager.name << ": the first window's opening took " << firstWait.count()
                  << " ms, the second's " << secondWait.count() << " ms\n";

        EXPECT_GE(firstWait, manager.firstWait);
        EXPECT_LT(firstWait, manager.firstWait + Slack);
        EXPECT_LT(secondWait, (manager.frameTold ? manager.firstWait : milliseconds(0)) + Slack);
        EXPECT_EQ(wm.requests(), manager.requestsForTwo);
        const std::uint32_t gravity = manager.frameTold ? StaticGravity : CentreGravity;
        EXPECT_TRUE(QTest::qWaitFor([&] { return wm.gravitiesAtMap().size() == 2; }, 2000));
        EXPECT_EQ(wm.gravitiesAtMap(), std::vector<std::uint32_t>({gravity, gravity}));
        for (QWidget *window : {first.get(), second.get()}) {
            expectCentred(window, manager.frameTold ? Frame : QMargins());
            const auto id = static_cast<xcb_window_t>(window->winId());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return gravityOf(qtConnection(), id) == StaticGravity; }, 2000));
            EXPECT_EQ(gravityOf(qtConnection(), id), StaticGravity) << "Qt's gravity once mapped";
        }
    }
}

// A manager may read a window's hints at its map before the centre gravity
// is in them (XWayland lets its own manager, KWin, through the grab that
// holds every other client): a window centred by gravity asks its place
// once more after the map, at the corner it was put at, with the centre
// gravity in the request. One centred with the frame told asks nothing more.
TEST(X11Placement, windowCentredByGravityAsksItsPlaceAgainWithCentreGravity)
{
    const std::pair<const char *, FakeWindowManager::Manner> managers[] = {
        {"offers no frame request", {false, std::nullopt, false, true, false, true}},
        {"answers at once", {true, milliseconds(0), false, true, false, true}},
    };
    for (const auto &[name, manner] : managers) {
        SCOPED_TRACE(name);
        FakeWindowManager wm(manner);
        ASSERT_TRUE(wm.tookTheScreen());
        X11Placement placement;
        std::unique_ptr<QWidget> window(framedWindow());
        showCentred(placement, window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        wm.sendMarker(qtConnection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return wm.movesBeforeMarker().has_value(); }, 2000));
        const std::vector<FakeWindowManager::MoveRequest> moves = *wm.movesBeforeMarker();
        if (manner.offersFrameRequest) {
            EXPECT_TRUE(moves.empty());
            continue;
        }
        ASSERT_EQ(moves.size(), 1U);
        // The size as it is, too: a manager may take a size left out for
        // none (Debian 13's mutter shrinks the window to a pixel).
        constexpr std::uint32_t PlaceAndSizeGiven = 0xFU << 8;
        EXPECT_EQ(moves[0].gravityAndFlags & 0xFFU, CentreGravity);
        EXPECT_EQ(moves[0].gravityAndFlags & (0xFU << 8), PlaceAndSizeGiven);
        EXPECT_EQ(moves[0].place, onScreen(window.get()));
        expectCentred(window.get(), QMargins());
    }
}

// The frameless game-over window has no frame to ask for: it is centred
// exactly and mapped as Qt maps it.
TEST(X11Placement, framelessWindowIsCentredWithoutAskingTheManager)
{
    FakeWindowManager wm({true, milliseconds(0)});
    ASSERT_TRUE(wm.tookTheScreen());
    X11Placement placement;
    std::unique_ptr<QWidget> window(framedWindow(Qt::Window | Qt::FramelessWindowHint));
    showCentred(placement, window.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wm.gravitiesAtMap().empty(); }, 2000));
    EXPECT_EQ(wm.gravitiesAtMap(), std::vector<std::uint32_t>({StaticGravity}));
    EXPECT_EQ(wm.requests(), 0);
    expectCentred(window.get(), QMargins());
}

// Asked ahead, the answer is there at the showing: the showing waits for
// nothing, and a place the manager gave meanwhile does not stick.
TEST(X11Placement, preparedWindowShowsWithoutWaiting)
{
    FakeWindowManager wm({true, milliseconds(60)});
    ASSERT_TRUE(wm.tookTheScreen());
    X11Placement placement;
    std::unique_ptr<QWidget> window(framedWindow());
    placement.prepare(window.get());
    EXPECT_EQ(wm.requests(), 1);
    window->move(0, 0);
    EXPECT_LT(showCentred(placement, window.get()), Slack);
    EXPECT_EQ(wm.requests(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wm.gravitiesAtMap().empty(); }, 2000));
    EXPECT_EQ(wm.gravitiesAtMap(), std::vector<std::uint32_t>({StaticGravity}));
    expectCentred(window.get(), Frame);
}

// Holds the window's hide event until the manager has moved the window as
// it let go of it, as a loaded machine may: the program hears of its own
// hide only after the manager's move. Installed after the placement's own
// filter, so it sees the event first.
class LateHide : public QObject
{
public:
    // Counted before the hide: the manager may move the window before the
    // event comes.
    LateHide(QWidget *window, const FakeWindowManager &wm)
        : wm_(wm), before_(wm.movedWhenLettingGo())
    {
        window->installEventFilter(this);
    }

    [[nodiscard]] bool held() const { return held_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            QDeadlineTimer deadline(2000);
            while (wm_.movedWhenLettingGo() == before_ && !deadline.hasExpired()) {
                std::this_thread::sleep_for(milliseconds(1));
            }
            held_ = wm_.movedWhenLettingGo() != before_;
        }
        return false;
    }

private:
    const FakeWindowManager &wm_;
    int before_;
    bool held_ = false;
};

// Shown again after a hide, a window comes back where it was, also under a
// manager that moves it as it lets go of it, and whatever the program learns
// of that move before its own hide event.
TEST(X11Placement, windowShownAgainComesBackWhereItWas)
{
    FakeWindowManager wm({true, milliseconds(0), true});
    ASSERT_TRUE(wm.tookTheScreen());
    X11Placement placement;
    std::unique_ptr<QWidget> window(framedWindow());
    showCentred(placement, window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect shown = onScreen(window.get());
    const LateHide late(window.get(), wm);

    const QRect before = window->geometry();
    window->hide();
    ASSERT_TRUE(late.held()) << "the manager moves it as it lets go of it";
    // As a player's next click would come: after Qt has heard of the move.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return onScreen(window.get()) != shown && window->geometry() != before; }, 2000))
        << "the manager moves it";
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(onScreen(window.get()), shown);
    expectCentred(window.get(), Frame);
}

// A message box opens over the middle of its owner's frame, frames
// included, with no task-bar entry of its own: where the manager tells the
// box's frame, and where it centres it by gravity.
TEST(X11Placement, messageBoxOpensOverTheMiddleOfItsOwnerOutOfTheTaskBar)
{
    const std::pair<const char *, FakeWindowManager::Manner> managers[] = {
        {"answers at once", {true, milliseconds(0)}},
        {"offers no request", {false, std::nullopt}},
    };
    for (const auto &[name, manner] : managers) {
        SCOPED_TRACE(name);
        FakeWindowManager wm(manner);
        ASSERT_TRUE(wm.tookTheScreen());
        X11Placement placement;
        QtPlatform platform(placement);
        std::unique_ptr<QWidget> owner(framedWindow());
        owner->setFixedSize(426, 474);
        showCentred(placement, owner.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
        const QMargins ownerFrame = manner.offersFrameRequest ? Frame : QMargins();
        const QRectF ownerOutline(onScreen(owner.get()).marginsAdded(ownerFrame));

        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            // The fake manager draws no frame: centred by gravity, the box
            // stands by its client area.
            expectCentred(box, manner.offersFrameRequest ? Frame : QMargins(), ownerOutline);
            const xcb_atom_t skip = atom(qtConnection(), "_NET_WM_STATE_SKIP_TASKBAR");
            xcb_get_property_reply_t *states = xcb_get_property_reply(
                qtConnection(),
                xcb_get_property(qtConnection(), 0, static_cast<xcb_window_t>(box->internalWinId()),
                                 atom(qtConnection(), "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
                nullptr);
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(states));
            const int count = xcb_get_property_value_length(states) / 4;
            EXPECT_NE(std::find(atoms, atoms + count, skip), atoms + count) << "in the task bar";
            std::free(states);
            seen = true;
            box->button(QMessageBox::Ok)->click();
        });
        platform.showMessage(owner.get(), QStringLiteral("Сделайте ставку!"),
                             QStringLiteral("Сделайте ставку!"));
        EXPECT_TRUE(seen);
    }
}

} // namespace
} // namespace zvonkopad::test

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
