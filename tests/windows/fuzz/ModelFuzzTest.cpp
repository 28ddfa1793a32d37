// Random play of the whole program in process, checked after every event
// against a model of the run written apart from the windows: which windows
// exist, are shown, minimised or gone; bank, stake, title and reels; the five
// record rows with their open boxes; the beeps and messages in order; the end
// of the program. Message boxes are real modal boxes, driven by the same
// events. A divergence is shrunk to the shortest sequence that still fails
// and printed as a ready test case.
//
// ZVONKOPAD_FUZZ_EVENTS (default 10000) and ZVONKOPAD_FUZZ_SEED (default 1)
// set the length and the seed; `make fuzz` runs a million.
#include "FaceButton.h"
#include "FrmAbout.h"
#include "FrmGame.h"
#include "FrmGameOver.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "GameState.h"
#include "GameTestSupport.h"
#include "GameWindowTable.h"
#include "RecordingPlatform.h"
#include "ReelSource.h"
#include "RegisteredWindows.h"
#include "WindowOwner.h"
#include "WindowTestSupport.h"
#include "frmCombo.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zvonkopad::test {
namespace {

// -- events ------------------------------------------------------------------

enum class Win
{
    Main,
    Game,
    Rec,
    About,
    Combo,
    GameOver,
    Count
};
const char *const WinNames[] = {"Main", "Game", "Rec", "About", "Combo", "GameOver"};
// The windows of the registry they stand for, by objectName.
const char *const WinObjectNames[] = {"FrmMain",  "FrmGame",  "FrmRec",
                                      "FrmAbout", "frmCombo", "FrmGameOver"};

std::optional<Win> modelWindow(const QString &name)
{
    for (int i = 0; i < static_cast<int>(Win::Count); ++i) {
        if (name == QLatin1String(WinObjectNames[i])) {
            return static_cast<Win>(i);
        }
    }
    return std::nullopt;
}

const RegisteredWindow &registered(Win win)
{
    return registeredWindow(QString::fromLatin1(WinObjectNames[static_cast<int>(win)]));
}

// Every window the player can open is one of the model's: a window the
// registry does not describe, or the model does not hold, stops the play
// with its name.
void expectTheModelHasEveryWindow()
{
    for (const OpenedWindow &opened : programWindows()) {
        if (!modelWindow(registeredWindow(opened).name)) {
            throw std::runtime_error("the model has no window " + opened.name.toStdString() +
                                     ", which " + opened.openedBy + " opens");
        }
    }
}

enum class Kind
{
    Click,    // target: the control, by its name
    Key,      // target: the key, to the window's focus widget
    Type,     // target: the records row's box; text: what is typed
    Menu,     // target: the game window's menu item
    Close,    // the window system's close through the frame
    Minimise, // the window system's minimise
    Restore,  // the task bar brings a minimised window back
    Count
};
const char *const KindNames[] = {"Click", "Key", "Type", "Menu", "Close", "Minimise", "Restore"};

struct Key
{
    const char *name;
    Qt::Key key;
};
const Key Keys[] = {{"Return", Qt::Key_Return},
                    {"Space", Qt::Key_Space},
                    {"Escape", Qt::Key_Escape},
                    {"Tab", Qt::Key_Tab},
                    {"Enter", Qt::Key_Enter}};
const char *const Typed[] = {"A", "бо", "x y", "Ж"};

// Events name what they act on, so a case keeps its meaning when a window
// gains a control. A random event whose window is not there to act on is
// turned into one that is by its choice; the cases printed are those turned
// events, which need no choosing.
struct Event
{
    Kind kind;
    Win win;
    std::string target = {};
    std::string text = {};
    std::uint32_t choice = 0;
};

std::string describe(const Event &e)
{
    std::ostringstream out;
    out << "{Kind::" << KindNames[static_cast<int>(e.kind)]
        << ", Win::" << WinNames[static_cast<int>(e.win)];
    if (!e.target.empty()) {
        out << ", \"" << e.target << '"';
    }
    if (!e.text.empty()) {
        out << ", \"" << e.text << '"';
    }
    out << "}";
    return out.str();
}

std::optional<Qt::Key> keyNamed(const std::string &name)
{
    for (const Key &key : Keys) {
        if (name == key.name) {
            return key.key;
        }
    }
    return std::nullopt;
}

// The controls each window offers to a click: the game window's buttons from
// their table, and a few controls that do nothing.
const std::vector<std::string> &controlsOf(Win win)
{
    static const std::vector<std::string> lists[] = {
        {"CmdPlay", "CmdAbout", "CmdCombo", "CmdExit", "Image1"},
        [] {
            std::vector<std::string> game;
            for (const GameButton &button : GameButtons) {
                game.emplace_back(button.name);
            }
            game.insert(game.end(), {"Image1", "lblScore", "Picture2"});
            return game;
        }(),
        {"CmdOK1", "CmdOK2", "CmdOK3", "CmdOK4", "CmdOK5", "Command1", "lblRez1", "Text3"},
        {"Label1", "Label4"},
        {"Picture1", "Label6"},
        {"CmdExit", "Image1", "LblGameOver"},
    };
    return lists[static_cast<int>(win)];
}

// The game window's menu items, as the window has them: the colours (their
// table is GameColours), then the rest. An item the model does not know
// fails the play by its name.
const std::vector<std::string> &menuItems()
{
    static const std::vector<std::string> items = [] {
        RecordingPlatform platform;
        LoggingFlow flow{platform};
        RecordTable table;
        LosingReels reels;
        const FrmGame game{platform, flow, table, reels};
        std::vector<std::string> all;
        for (const QAction *item : game.findChildren<QAction *>()) {
            if (!item->objectName().isEmpty()) { // a submenu's own item has none
                all.push_back(item->objectName().toStdString());
            }
        }
        return all;
    }();
    return items;
}

// -- reels: seeded, with wins often enough to reach large banks ----------------

class FuzzReels : public ReelSource
{
public:
    explicit FuzzReels(std::uint32_t seed) : random_(seed) {}
    ReelSymbols drawSpin() override
    {
        std::uniform_int_distribution<int> symbol(0, SymbolCount - 1);
        if (std::uniform_int_distribution<int>(0, 3)(random_) == 0) {
            const int s = symbol(random_);
            last = {s, s, s};
        } else {
            last = {symbol(random_), symbol(random_), symbol(random_)};
        }
        return last;
    }
    ReelSymbols last{};

private:
    std::mt19937 random_;
};

// -- the model -----------------------------------------------------------------

struct WinModel
{
    bool exists = false;
    bool shown = false;
    bool minimised = false;
};

struct Row
{
    std::string name;
    mpz_class score;
    bool open = false;
};

struct Model
{
    std::array<WinModel, static_cast<int>(Win::Count)> w{};
    mpz_class bank = 1000, stake = 0;
    std::string title{InitialRankTitle};
    std::array<int, 3> reels{OpeningSymbol, OpeningSymbol, OpeningSymbol};
    QRgb background = 0x000000;
    std::array<Row, 5> rows{{{"", 100}, {"", 70}, {"", 50}, {"", 30}, {"", 10}}};
    QStringList calls;
    bool ended = false;
    bool gameOver = false; // the game window never comes back

    WinModel &at(Win win) { return w[static_cast<int>(win)]; }
    void beep() { calls << QStringLiteral("beep"); }
    void message(const char *text, const char *caption) { calls << test::message(text, caption); }
    void end()
    {
        calls << QStringLiteral("endProgram");
        ended = true;
    }
    void open(Win win)
    {
        WinModel &m = at(win);
        m.exists = m.shown = true;
        m.minimised = false;
    }

    // The highest row whose score is not above the bank; names move down,
    // the open flags stay with their rows.
    int addRecord(const mpz_class &score)
    {
        for (int k = 0; k < 5; ++k) {
            if (score >= rows[k].score) {
                for (int j = 4; j > k; --j) {
                    rows[j].score = rows[j - 1].score;
                    rows[j].name = rows[j - 1].name;
                }
                rows[k].score = score;
                rows[k].open = true;
                return k + 1;
            }
        }
        return 0;
    }
    void showRecords() { open(Win::Rec); }

    // The highest threshold below the bank gives the title; at or below the
    // lowest the title stays. The thresholds are the rules' table, which its
    // own test pins.
    void rank()
    {
        for (auto row = RankTitles.rbegin(); row != RankTitles.rend(); ++row) {
            if (bank > row->threshold) {
                title = row->title;
                return;
            }
        }
    }
};

// -- the run: program and model side by side -------------------------------------

class Divergence : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Run
{
public:
    Run(const std::vector<Event> &events, std::uint32_t reelSeed)
        : events_(events), reels_(reelSeed),
          owner_(std::make_unique<WindowOwner>(platform_, reels_))
    {
        platform_.driveMessage = [this](QMessageBox &box) { driveBox(box); };
        owner_->showStart();
        model_.open(Win::Main);
        check("start");
    }
    ~Run()
    {
        // Windows of a finished run must not linger into the next.
        owner_.reset();
        QCoreApplication::processEvents();
    }

    // Plays every event; returns how many were used (the run may end early).
    std::size_t play()
    {
        while (next_ < events_.size() && !model_.ended) {
            const Event e = resolve(events_[next_++]);
            done_.push_back(e);
            acted_ += apply(e) ? 1 : 0;
            check(describe(e));
        }
        return next_;
    }

    // The events as they were played, a message box's included: replayed,
    // they need no choosing.
    [[nodiscard]] const std::vector<Event> &done() const { return done_; }

private:
    QWidget *window(Win win) const
    {
        switch (win) {
        case Win::Main:
            return owner_->frmMain();
        case Win::Game:
            return owner_->frmGame();
        case Win::Rec:
            return owner_->frmRec();
        case Win::About:
            return owner_->frmAbout();
        case Win::Combo:
            return owner_->combo();
        case Win::GameOver:
            return owner_->frmGameOver();
        case Win::Count:
            break;
        }
        return nullptr;
    }

    // A window the player can act on: shown, not minimised.
    bool usable(Win win) const
    {
        QWidget *w = window(win);
        return w && w->isVisible() && !w->isMinimized();
    }

    // The event's window, or when that one is not there to act on, one of
    // those that are, chosen by the event's choice: most events then act. A
    // click there names one of that window's controls, by the same choice.
    Event resolve(Event e) const
    {
        const bool minimisedCounts =
            e.kind == Kind::Close || e.kind == Kind::Minimise || e.kind == Kind::Restore;
        const auto open = [&](Win win) {
            QWidget *w = window(win);
            return minimisedCounts ? w && w->isVisible() : usable(win);
        };
        if ((e.kind == Kind::Type && usable(Win::Rec)) ||
            (e.kind == Kind::Menu && usable(Win::Game))) {
            return e;
        }
        if (e.kind == Kind::Type || e.kind == Kind::Menu) {
            e.kind = Kind::Click; // what the player does instead
        } else if (open(e.win)) {
            return e;
        }
        std::vector<Win> candidates;
        for (int i = 0; i < static_cast<int>(Win::Count); ++i) {
            if (open(static_cast<Win>(i))) {
                candidates.push_back(static_cast<Win>(i));
            }
        }
        if (!candidates.empty()) {
            e.win = candidates[e.choice % candidates.size()];
            if (e.kind == Kind::Click) {
                const auto &names = controlsOf(e.win);
                e.target = names[e.choice / 8 % names.size()];
                e.text.clear();
            }
        } else {
            // Everything minimised: the player can only bring one back.
            for (int i = 0; i < static_cast<int>(Win::Count); ++i) {
                QWidget *w = window(static_cast<Win>(i));
                if (w && w->isVisible()) {
                    e.kind = Kind::Restore;
                    e.win = static_cast<Win>(i);
                    e.target.clear();
                    e.text.clear();
                }
            }
        }
        return e;
    }

    bool apply(const Event &e)
    {
        QWidget *w = window(e.win);
        switch (e.kind) {
        case Kind::Click: {
            if (!usable(e.win)) {
                return false;
            }
            auto *target = w->findChild<QWidget *>(QString::fromStdString(e.target));
            if (!target) {
                throw Divergence("no control " + e.target + " in " +
                                 WinNames[static_cast<int>(e.win)]);
            }
            if (!target->isVisibleTo(w) || !target->isEnabled()) {
                return false;
            }
            predictPress(e.win, e.target);
            QTest::mouseClick(target, Qt::LeftButton);
            return true;
        }
        case Kind::Key: {
            if (!usable(e.win)) {
                return false;
            }
            QWidget *focus = w->focusWidget();
            const std::optional<Qt::Key> named = keyNamed(e.target);
            if (!named) {
                throw Divergence("no key " + e.target);
            }
            const Qt::Key key = *named;
            if (!focus) {
                QTest::keyClick(w, key); // nothing in the window takes the focus
                return true;
            }
            const std::string name = focus->objectName().toStdString();
            auto *box = qobject_cast<QLineEdit *>(focus);
            if (box) {
                QTest::keyClick(box, Qt::Key_End);
            }
            std::optional<std::string> nextFocus;
            if (key == Qt::Key_Tab) {
                nextFocus = predictTab(e.win, name);
            } else if (key == Qt::Key_Space && box) {
                typeInto(e.win, name, " ");
            } else if (key != Qt::Key_Escape && !box) {
                predictPress(e.win, name.c_str());
            }
            QTest::keyClick(focus, key);
            if (nextFocus && !model_.ended) {
                QWidget *now = w->focusWidget();
                const std::string actual = now ? now->objectName().toStdString() : "none";
                if (actual != *nextFocus) {
                    throw Divergence("Tab from " + name + " went to " + actual + ", expected " +
                                     *nextFocus);
                }
            }
            return true;
        }
        case Kind::Type: {
            if (!usable(Win::Rec)) {
                return false;
            }
            auto *box = child<QLineEdit>(window(Win::Rec), e.target.c_str());
            if (!box->isEnabled()) {
                return false;
            }
            const QString text = QString::fromStdString(e.text);
            typeInto(Win::Rec, e.target, e.text);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End);
            typeText(box, text);
            return true;
        }
        case Kind::Menu: {
            if (!usable(Win::Game)) {
                return false;
            }
            auto *item = window(Win::Game)->findChild<QAction *>(QString::fromStdString(e.target));
            if (!item) {
                throw Divergence("no menu item " + e.target);
            }
            predictMenu(e.target);
            item->trigger();
            return true;
        }
        case Kind::Close:
            if (!w || !w->isVisible()) {
                return false;
            }
            predictClose(e.win);
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        case Kind::Minimise:
            if (!w || !w->isVisible()) {
                return false;
            }
            if (e.win != Win::GameOver) {
                model_.at(e.win).minimised = true;
            }
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
            QCoreApplication::processEvents();
            return true;
        case Kind::Restore:
            if (!w || !w->isVisible() || !w->isMinimized()) {
                return false;
            }
            model_.at(e.win).minimised = false;
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            QCoreApplication::processEvents();
            return true;
        case Kind::Count:
            break;
        }
        return false;
    }

    void typeInto(Win win, const std::string &box, const std::string &text)
    {
        if (win == Win::Rec && box.rfind("Text", 0) == 0) {
            Row &row = model_.rows[static_cast<std::size_t>(box[4] - '1')];
            if (row.open) {
                row.name += text;
            }
        }
    }

    // What pressing a control does, by the rules of the game; the model
    // changes before the press, so a message box sees the model's calls.
    void predictPress(Win win, const std::string &name)
    {
        Model &m = model_;
        switch (win) {
        case Win::Main:
            if (name == "CmdPlay") {
                m.beep();
                m.open(Win::Game);
                m.at(Win::Main).shown = false;
                m.at(Win::Main).minimised = false;
            } else if (name == "CmdAbout") {
                m.beep();
                m.open(Win::About);
            } else if (name == "CmdCombo") {
                m.beep();
                m.open(Win::Combo);
            } else if (name == "CmdExit") {
                m.beep();
                m.end();
            }
            return;
        case Win::Game: {
            // A stake button's amount and beep are its table row.
            if (const GameButton *button = gameButton(name); button && button->stake != 0) {
                if (button->beeps) {
                    m.beep();
                }
                if (m.stake + button->stake > m.bank) {
                    m.message("Не хватает денег", "Звонкопад");
                    pendingBox_ = true;
                } else {
                    m.stake += button->stake;
                }
                return;
            }
            if (name == "CmdAll") {
                m.beep();
                m.stake = m.bank;
            } else if (name == "CmdCancel") {
                m.beep();
                m.stake = 0;
            } else if (name == "cmdCombo") {
                m.open(Win::Combo);
                m.beep();
            } else if (name == "cmbPlay") {
                predictPlay();
            } else if (name == "cmdRec") {
                if (m.addRecord(m.bank) != 0) {
                    m.showRecords();
                }
            }
            return;
        }
        case Win::Rec:
            if (name.rfind("CmdOK", 0) == 0) {
                m.beep();
                m.rows[static_cast<std::size_t>(name[5] - '1')].open = false;
            } else if (name == "Command1") {
                m.beep();
                m.at(Win::Rec).shown = false;
                m.at(Win::Rec).minimised = false;
            }
            return;
        case Win::GameOver:
            if (name == "CmdExit") {
                m.beep();
                m.end();
            }
            return;
        default:
            return;
        }
    }

    void predictPlay()
    {
        Model &m = model_;
        m.rank();
        m.beep();
        if (m.stake == 0) {
            m.message("Сделайте ставку!", "Сделайте ставку!");
            pendingBox_ = true;
            return;
        }
        m.bank -= m.stake;
        // The reels are input: the model reads what the seeded source drew,
        // once the press has drawn it (see check()).
        spinPending_ = true;
    }

    void settleSpin()
    {
        Model &m = model_;
        const ReelSymbols drawn = reels_.last;
        m.reels = {drawn[0], drawn[1], drawn[2]};
        if (drawn[0] == drawn[1] && drawn[1] == drawn[2]) {
            // The multipliers are the rules' table, which its own test pins.
            m.bank += m.stake * PayoutTable.at(static_cast<std::size_t>(drawn[0]));
        }
        m.stake = 0;
        if (m.bank <= 0) {
            m.at(Win::Game).shown = false;
            m.at(Win::Game).minimised = false;
            m.gameOver = true;
            m.open(Win::GameOver);
        }
    }

    void predictMenu(const std::string &item)
    {
        Model &m = model_;
        if (const GameColour *colour = gameColour(item)) {
            if (colour->beeps) {
                m.beep();
            }
            m.background = colour->colour;
        } else if (item == "mnuRec") {
            m.showRecords();
        } else if (item == "mnuAddInRec") {
            if (m.addRecord(m.bank) != 0) {
                m.showRecords();
            }
        } else if (item == "mnuExit") {
            m.end();
        } else if (item == "mnuAbout") {
            m.open(Win::About);
        } else {
            throw Divergence("the model knows no menu item " + item);
        }
    }

    void predictClose(Win win)
    {
        Model &m = model_;
        switch (registered(win).closed) {
        case RegisteredWindow::Closed::Hidden:
            m.at(win).shown = false;
            m.at(win).minimised = false;
            break;
        case RegisteredWindow::Closed::Ends:
            m.end();
            break;
        case RegisteredWindow::Closed::Destroyed:
            m.at(win) = {};
            break;
        }
        // In the start window's state a close of the last shown window ends
        // the run the window system's way.
        bool anyShown = false;
        for (const WinModel &each : m.w) {
            anyShown = anyShown || each.shown;
        }
        if (!m.ended && !anyShown) {
            m.ended = true;
            closedOut_ = true;
        }
    }

    std::optional<std::string> predictTab(Win win, const std::string &from)
    {
        std::vector<std::string> order;
        switch (win) {
        case Win::Main:
            order = {"CmdPlay", "CmdCombo", "CmdAbout", "CmdExit"};
            break;
        case Win::Game:
            order.assign(std::begin(GameFocusOrder), std::end(GameFocusOrder));
            break;
        case Win::GameOver:
            order = {"CmdExit"};
            break;
        case Win::Rec: {
            const char *all[] = {"CmdOK5", "CmdOK4", "CmdOK3", "CmdOK2", "Text5",   "Text4",
                                 "Text3",  "Text2",  "CmdOK1", "Text1",  "Command1"};
            for (const char *name : all) {
                const std::string n = name;
                const bool rowControl = n != "Command1";
                if (!rowControl || model_.rows[static_cast<std::size_t>(n.back() - '1')].open) {
                    order.push_back(n);
                }
            }
            break;
        }
        default:
            return std::nullopt;
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] == from) {
                return order[(i + 1) % order.size()];
            }
        }
        return std::nullopt;
    }

    // -- message boxes: real modal boxes, driven by the next events ---------------

    void driveBox(QMessageBox &box)
    {
        // Nothing may be thrown through Qt's event loop: a failure is kept
        // for check() and the box closed.
        if (!pendingBox_) {
            boxFailure_ = "a message box that the model did not expect: " +
                          platform_.calls.last().toStdString();
        }
        pendingBox_ = false;
        QWidget *owner = window(Win::Game);
        QTimer::singleShot(0, &box, [this, &box, owner] {
            while (box.isVisible()) {
                if (next_ >= events_.size()) {
                    QTest::keyClick(&box, Qt::Key_Return);
                    break;
                }
                const Event e = events_[next_++];
                done_.push_back(e);
                const QStringList before = platform_.calls;
                switch (e.kind) {
                case Kind::Key: {
                    const std::optional<Qt::Key> named = keyNamed(e.target);
                    if (!named) {
                        fail(box, "no key " + e.target);
                        return;
                    }
                    const Qt::Key key = *named;
                    QWidget *focus = box.focusWidget() ? box.focusWidget() : &box;
                    QTest::keyClick(focus, key);
                    QCoreApplication::processEvents();
                    const bool closes = key != Qt::Key_Tab;
                    if (box.isVisible() == closes) {
                        fail(box, "in a message box, " + e.target +
                                      (closes ? " left it open" : " closed it"));
                        return;
                    }
                    break;
                }
                case Kind::Click:
                    if (e.win == Win::Game) {
                        // The blocked owner: a click through the window system.
                        auto *target =
                            owner->findChild<QWidget *>(QString::fromStdString(e.target));
                        if (!target) {
                            fail(box, "no control " + e.target + " behind the message box");
                            return;
                        }
                        const QPoint at = target->mapTo(owner, target->rect().center());
                        QTest::mouseClick(owner->windowHandle(), Qt::LeftButton, {}, at);
                        QCoreApplication::processEvents();
                        if (!box.isVisible() || platform_.calls != before) {
                            fail(box, "a click on the window behind a message box acted");
                            return;
                        }
                    } else {
                        auto *ok = box.button(QMessageBox::Ok);
                        QTest::mouseClick(ok, Qt::LeftButton);
                    }
                    break;
                default:
                    break; // nothing else reaches a modal box
                }
                if (platform_.calls != before) {
                    fail(box, "the program acted while its message box was up");
                    return;
                }
            }
        });
    }

    void fail(QMessageBox &box, const std::string &what)
    {
        if (boxFailure_.empty()) {
            boxFailure_ = what;
        }
        if (box.isVisible()) {
            box.done(0);
        }
    }

    // -- comparison ------------------------------------------------------------------

    void check(const std::string &after)
    {
        QCoreApplication::processEvents();
        if (spinPending_) {
            spinPending_ = false;
            settleSpin();
        }
        std::ostringstream out;
        const auto expect = [&out](bool ok, const std::string &what) {
            if (!ok) {
                out << "\n  " << what;
            }
        };
        const Model &m = model_;
        if (pendingBox_) {
            expect(false, "a message box the model expected never came");
        }
        if (!boxFailure_.empty()) {
            expect(false, boxFailure_);
        }
        expect(platform_.calls == m.calls, "platform calls " +
                                               platform_.calls.join(", ").toStdString() +
                                               "; model " + m.calls.join(", ").toStdString());
        if (m.ended) {
            if (closedOut_) {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    expect(!w->isVisible(), "after the last close " +
                                                w->objectName().toStdString() + " still shown");
                }
            }
        } else {
            for (int i = 0; i < static_cast<int>(Win::Count); ++i) {
                const Win win = static_cast<Win>(i);
                QWidget *w = window(win);
                const WinModel &wm = m.w[static_cast<std::size_t>(i)];
                const std::string name = WinNames[i];
                if (win == Win::About || win == Win::Combo) {
                    expect(static_cast<bool>(w) == wm.exists,
                           name + " exists " + std::to_string(w != nullptr));
                }
                const bool shown = w && w->isVisible();
                expect(shown == wm.shown, name + " shown " + std::to_string(shown));
                if (shown) {
                    expect(w->isMinimized() == wm.minimised,
                           name + " minimised " + std::to_string(w->isMinimized()));
                }
            }
            for (const QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && !qobject_cast<const QMenu *>(w) &&
                    !qobject_cast<const QMessageBox *>(w)) {
                    expect(modelWindow(w->objectName()).has_value(),
                           w->objectName().toStdString() + " shown, which the model does not know");
                }
            }
            if (FrmGame *game = owner_->frmGame()) {
                const auto text = [game](const char *label) {
                    return child<QLabel>(game, label)->text().toStdString();
                };
                expect(text("lblScore") == m.bank.get_str(),
                       "bank " + text("lblScore") + ", model " + m.bank.get_str());
                expect(text("lblStavka") == m.stake.get_str(),
                       "stake " + text("lblStavka") + ", model " + m.stake.get_str());
                expect(text("lblZvanie") == m.title, "title " + text("lblZvanie"));
                for (int r = 0; r < FrmGame::ReelCount; ++r) {
                    int shownBox = -1;
                    for (int k = 0; k < FrmGame::BoxesPerReel; ++k) {
                        const QString box = QStringLiteral("Picture%1_%2").arg(r + 1).arg(k);
                        if (!child(game, box.toUtf8().constData())->isHidden()) {
                            shownBox = shownBox == -1 ? k : 99;
                        }
                    }
                    expect(shownBox == m.reels[static_cast<std::size_t>(r)],
                           "reel " + std::to_string(r + 1) + " shows " + std::to_string(shownBox));
                }
                expect(game->palette().color(QPalette::Window).rgb() == (m.background | 0xFF000000),
                       "background");
            }
            if (FrmRec *rec = owner_->frmRec()) {
                for (int k = 1; k <= 5; ++k) {
                    const Row &row = m.rows[static_cast<std::size_t>(k - 1)];
                    const std::string n = std::to_string(k);
                    auto *box = child<QLineEdit>(rec, ("Text" + n).c_str());
                    expect(box->text().toStdString() == row.name,
                           "row " + n + " name '" + box->text().toStdString() + "'");
                    expect(box->isEnabled() == row.open, "row " + n + " box open");
                    expect(!child(rec, ("CmdOK" + n).c_str())->isHidden() == row.open,
                           "row " + n + " OK shown");
                    expect(child<QLabel>(rec, ("lblRez" + n).c_str())->text().toStdString() ==
                               row.score.get_str(),
                           "row " + n + " score");
                }
            }
        }
        if (!out.str().empty()) {
            throw Divergence("after " + after + ":" + out.str());
        }
    }

    const std::vector<Event> &events_;
    std::size_t next_ = 0;
    std::vector<Event> done_;
    RecordingPlatform platform_;
    FuzzReels reels_;
    std::unique_ptr<WindowOwner> owner_;
    Model model_;
    bool pendingBox_ = false;
    bool spinPending_ = false;
    bool closedOut_ = false;
    std::string boxFailure_;

public:
    std::size_t acted_ = 0; // events that reached a shown window
};

// -- generating, replaying, shrinking --------------------------------------------

Event randomEvent(std::mt19937 &random)
{
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // Clicks and keys most, so the game goes far; the ways out rarely.
    const std::size_t roll = pick(100);
    Kind kind = Kind::Click;
    if (roll >= 55 && roll < 75) {
        kind = Kind::Key;
    } else if (roll >= 75 && roll < 82) {
        kind = Kind::Type;
    } else if (roll >= 82 && roll < 92) {
        kind = Kind::Menu;
    } else if (roll >= 92 && roll < 94) {
        kind = Kind::Minimise;
    } else if (roll >= 94 && roll < 96) {
        kind = Kind::Restore;
    } else if (roll >= 96) {
        kind = Kind::Close;
    }
    Event e{kind,
            static_cast<Win>(pick(static_cast<std::size_t>(Win::Count))),
            {},
            {},
            static_cast<std::uint32_t>(random())};
    // The records window needs several open rows before its focus order
    // shows: keys go there often, and the game adds its bank often.
    if (kind == Kind::Key && pick(5) < 2) {
        e.win = Win::Rec;
    }
    const auto clickIn = [&](Win win) {
        const auto &names = controlsOf(win);
        e.kind = Kind::Click;
        e.win = win;
        e.target = names[pick(names.size())];
    };
    switch (kind) {
    case Kind::Click:
        clickIn(e.win);
        if (e.win == Win::Game && pick(4) == 0) {
            e.target = "cmdRec";
        }
        break;
    case Kind::Key:
        e.target = Keys[pick(std::size(Keys))].name;
        break;
    case Kind::Type:
        e.win = Win::Rec;
        e.target = "Text" + std::to_string(1 + pick(5));
        e.text = Typed[pick(std::size(Typed))];
        break;
    case Kind::Menu:
        e.win = Win::Game;
        e.target = menuItems()[pick(menuItems().size())];
        break;
    default:
        break;
    }
    // Fewer exits: "Выход!", "Выход" and the frame's close end a run at once.
    const bool exit = (e.kind == Kind::Click && e.win == Win::Main && e.target == "CmdExit") ||
                      (e.kind == Kind::Menu && e.target == "mnuExit") || e.kind == Kind::Close;
    if (exit && pick(4) != 0) {
        clickIn(Win::Game);
    }
    return e;
}

std::uint64_t actedInAll = 0;

// Plays one run; returns the divergence, or an empty text. The events as
// played go to *done.
std::string runOnce(const std::vector<Event> &events, std::uint32_t reelSeed, std::size_t *used,
                    std::vector<Event> *done = nullptr);

// A shrunk case found by the random play, as a plain test.
void expectMatchesModel(std::uint32_t reelSeed, const std::vector<Event> &events)
{
    EXPECT_EQ(runOnce(events, reelSeed, nullptr), "");
}

std::string runOnce(const std::vector<Event> &events, std::uint32_t reelSeed, std::size_t *used,
                    std::vector<Event> *done)
{
    expectTheModelHasEveryWindow();
    std::optional<Run> run;
    try {
        run.emplace(events, reelSeed);
        const std::size_t n = run->play();
        if (used) {
            *used = n;
        }
        actedInAll += run->acted_;
    } catch (const Divergence &divergence) {
        if (done && run) {
            *done = run->done();
        }
        return divergence.what();
    }
    if (done) {
        *done = run->done();
    }
    return {};
}

std::vector<Event> shrink(std::vector<Event> events, std::uint32_t reelSeed)
{
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= events.size();) {
            std::vector<Event> fewer = events;
            fewer.erase(fewer.begin() + static_cast<long>(start),
                        fewer.begin() + static_cast<long>(start + chunk));
            if (!runOnce(fewer, reelSeed, nullptr).empty()) {
                events = fewer;
            } else {
                start += chunk;
            }
        }
    }
    return events;
}

std::uint32_t envNumber(const char *name, std::uint32_t fallback)
{
    const char *value = std::getenv(name);
    return value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

// A hand-written run through the same model: the message box blocks its
// owner and keeps the keyboard (Tab stays, Return closes it), then a spin, the
// game window minimised and brought back, a record with a typed name, and the
// end through the frame.
TEST(ModelFuzz, messageBoxBlocksItsOwnerAndRecordsTakeTypedNames)
{
    expectMatchesModel(7u, {
                               {Kind::Click, Win::Main, "CmdPlay"},
                               // No stake: "Сделайте ставку!"
                               {Kind::Click, Win::Game, "cmbPlay"},
                               {Kind::Click, Win::Game, "Cmd1"},
                               {Kind::Key, Win::Game, "Tab"},
                               {Kind::Key, Win::Game, "Return"},
                               {Kind::Click, Win::Game, "Cmd10"},
                               {Kind::Click, Win::Game, "cmbPlay"},
                               {Kind::Minimise, Win::Game},
                               {Kind::Restore, Win::Game},
                               {Kind::Menu, Win::Game, "mnuAddInRec"},
                               {Kind::Type, Win::Rec, "Text1", "бо"},
                               // Tab to "Назад в игру", and Return on it
                               {Kind::Key, Win::Rec, "Tab"},
                               {Kind::Key, Win::Rec, "Return"},
                               {Kind::Close, Win::Game},
                           });
}

TEST(ModelFuzz, randomPlayMatchesTheModel)
{
    const std::uint32_t total = envNumber("ZVONKOPAD_FUZZ_EVENTS", 10000);
    const std::uint32_t seed = envNumber("ZVONKOPAD_FUZZ_SEED", 1);
    std::mt19937 random(seed);
    QElapsedTimer clock;
    clock.start();
    std::uint64_t played = 0;
    int runs = 0;
    while (played < total) {
        const std::uint32_t reelSeed = random();
        std::vector<Event> events(400);
        for (Event &e : events) {
            e = randomEvent(random);
        }
        std::size_t used = 0;
        const std::string divergence = runOnce(events, reelSeed, &used);
        ++runs;
        if (!divergence.empty()) {
            std::vector<Event> shortest;
            (void)runOnce(shrink(events, reelSeed), reelSeed, nullptr, &shortest);
            std::ostringstream code;
            code << "TEST(ModelFuzzCase, seed" << seed << "run" << runs << ")\n{\n"
                 << "    expectMatchesModel(" << reelSeed << "u, {\n";
            for (const Event &e : shortest) {
                code << "        " << describe(e) << ",\n";
            }
            code << "    });\n}\n";
            FAIL() << divergence << "\nshrunk to " << shortest.size() << " events ("
                   << runOnce(shortest, reelSeed, nullptr) << "):\n"
                   << code.str();
        }
        played += used;
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    std::printf("%llu events (%llu on a shown window) in %d runs, %.1f s: %.0f events per second\n",
                static_cast<unsigned long long>(played),
                static_cast<unsigned long long>(actedInAll), runs, seconds,
                static_cast<double>(played) / seconds);
}

} // namespace
} // namespace zvonkopad::test
