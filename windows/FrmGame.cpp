#include "FrmGame.h"

#include "ApplicationTitle.h"
#include "Controls.h"
#include "FaceButton.h"
#include "GameState.h"
#include "PictureBox.h"
#include "PictureSet.h"
#include "Platform.h"
#include "RecordTable.h"
#include "SymbolNames.h"
#include "WindowFlow.h"
#include "WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

namespace zvonkopad {

namespace {

constexpr QSize ClientSize(426, 456);
constexpr int FirstReelLeft = 8;
constexpr int ReelTop = 240;
constexpr int ReelStep = 136; // neighbouring reels share their edge column
constexpr QSize BoxSize(137, 65);

constexpr const char *ReelNames[] = {"Левый барабан", "Средний барабан", "Правый барабан"};

constexpr QRgb StakeFace = 0x00FF00;
constexpr FontStyle StakeFont{ArialBlack, 9.75};

} // namespace

struct FrmGame::Button
{
    ButtonLayout layout; // a stake button's caption is written from its amount
    void (FrmGame::*click)();
    std::size_t tabIndex; // its place in the focus order, from 0
    int stake = 0;        // what a stake button adds; 0 for the other buttons
    bool beeps = false;   // whether a stake button beeps before it adds
};

struct FrmGame::ColourItem
{
    const char *name;
    const char *caption;
    QRgb colour;
    bool beeps; // before the background changes
    void (FrmGame::*click)();
};

// One row per control, named after it, so that each handler hands its own row
// to the code it shares with its kind.
struct FrmGame::Rows
{
    // clang-format off
    //                                name          x    y    w    h   caption               face       font                    handler                   tab  stake beeps
    static constexpr Button cmdCombo {{"cmdCombo",  {32,  32, 361, 27}, "Комбинации",         0x911EC1,  {ArialBlack, 14.25}},   &FrmGame::cmdCombo_Click,   8};
    static constexpr Button cmbPlay  {{"cmbPlay",   {16, 336,  81, 25}, "Играть",             0x8080FF,  {ArialBlack, 12}},      &FrmGame::cmbPlay_Click,    9};
    static constexpr Button cmdRec   {{"cmdRec",    {328, 336, 81, 25}, "Добавить в рекорды", 0x8080FF,  {Tahoma, 6.75, true}},  &FrmGame::cmdRec_Click,    10};
    static constexpr Button Cmd1     {{"Cmd1",      {32, 368,  41, 41}, nullptr,              StakeFace, StakeFont},             &FrmGame::Cmd1_Click,      0,   1, true};
    static constexpr Button Cmd5     {{"Cmd5",      {96, 368,  41, 41}, nullptr,              StakeFace, StakeFont},             &FrmGame::Cmd5_Click,      1,   5, true};
    // "$10" is the one silent stake button, also when it refuses.
    static constexpr Button Cmd10    {{"Cmd10",     {160, 368, 41, 41}, nullptr,              StakeFace, StakeFont},             &FrmGame::Cmd10_Click,     2,  10, false};
    static constexpr Button Cmd30    {{"Cmd30",     {224, 368, 41, 41}, nullptr,              StakeFace, StakeFont},             &FrmGame::Cmd30_Click,     3,  30, true};
    static constexpr Button Cmd50    {{"Cmd50",     {288, 368, 41, 41}, nullptr,              StakeFace, StakeFont},             &FrmGame::Cmd50_Click,     4,  50, true};
    static constexpr Button Cmd100   {{"Cmd100",    {352, 368, 41, 41}, nullptr,              StakeFace, StakeFont},             &FrmGame::Cmd100_Click,    5, 100, true};
    static constexpr Button CmdAll   {{"CmdAll",    {16, 416, 193, 33}, "Ва Банк",            0x004000,  {ArialBlack, 12}},      &FrmGame::CmdAll_Click,    6};
    static constexpr Button CmdCancel{{"CmdCancel", {216, 416, 193, 33}, "Сброс",             0xC00000,  {ArialBlack, 12}},      &FrmGame::CmdCancel_Click, 7};

    //                                    name         caption           colour    beeps  handler
    static constexpr ColourItem mnuBlack {"mnuBlack",  "Чёрный",         0x000000, true,  &FrmGame::mnuBlack_Click};
    static constexpr ColourItem mnuSBlue {"mnuSBlue",  "Светло-синий",   0x0000FF, false, &FrmGame::mnuSBlue_Click};
    static constexpr ColourItem mnuBlue  {"mnuBlue",   "Синий",          0x000080, false, &FrmGame::mnuBlue_Click};
    static constexpr ColourItem mnuTBlue {"mnuTBlue",  "Тёмно-синий",    0x000040, false, &FrmGame::mnuTBlue_Click};
    static constexpr ColourItem mnuSGreen{"mnuSGreen", "Светло-зелёный", 0x00C000, false, &FrmGame::mnuSGreen_Click};
    static constexpr ColourItem mnuGreen {"mnuGreen",  "Зелёный",        0x008000, false, &FrmGame::mnuGreen_Click};
    static constexpr ColourItem mnuTGreen{"mnuTGreen", "Тёмно-зелёный",  0x004000, false, &FrmGame::mnuTGreen_Click};
    static constexpr ColourItem mnuSalat {"mnuSalat",  "Салатовый",      0x80FF80, false, &FrmGame::mnuSalat_Click};
    static constexpr ColourItem mnuGrey  {"mnuGrey",   "Серый",          0x808080, false, &FrmGame::mnuGrey_Click};
    // clang-format on

    // The buttons are created in this order after the labels and the reels;
    // the focus order is the tab column. The colour items stand in the menu
    // in this order.
    static constexpr const Button *Buttons[] = {&cmdCombo, &cmbPlay, &cmdRec,   &Cmd1,
                                                &Cmd5,     &Cmd10,   &Cmd30,    &Cmd50,
                                                &Cmd100,   &CmdAll,  &CmdCancel};
    static constexpr const ColourItem *Colours[] = {&mnuBlack,  &mnuSBlue,  &mnuBlue,
                                                    &mnuTBlue,  &mnuSGreen, &mnuGreen,
                                                    &mnuTGreen, &mnuSalat,  &mnuGrey};
};

FrmGame::FrmGame(Platform &platform, WindowFlow &flow, RecordTable &records, ReelSource &reels)
    : platform_(platform), flow_(flow), records_(records)
{
    setObjectName(QStringLiteral("FrmGame"));
    setWindowTitle(applicationTitle());
    setWindowIcon(programIcon());

    createControls();
    createMenus();
    // The starting bank is written once, as the opening text of the bank display.
    state_ = std::make_unique<GameState>(lblScore_->text().toStdString(), reels);

    setBackground(this, QColor::fromRgb(0x000000));
    fixClientSize(this, {ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height()},
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // What a sighted player takes in at a glance when the window opens; said
    // once it is first active.
    platform_.announce(this,
                       QStringLiteral("%1. Банк %2. Ставка %3. Звание: %4.")
                           .arg(reelsSentence(state_->reel1(), state_->reel2(), state_->reel3()),
                                lblScore_->text(), lblStavka_->text(), lblZvanie_->text()));
}

FrmGame::~FrmGame() = default;

void FrmGame::createControls()
{
    auto *client = new QWidget(this);
    client->setFixedSize(ClientSize);
    setCentralWidget(client);

    // Created back to front: labels and the picture first, then the reels
    // left to right, then the buttons, so later siblings lie on top.
    struct Label
    {
        LabelLayout layout;
        QLabel *FrmGame::*display; // the member that keeps a display; null for a caption
    };
    // clang-format off
    static const Label labels[] = {
        // name         x    y    w    h   text            text      background   font                                              kept in
        {{"Label1",    {24,   8, 161, 17}, "Ваше звание:", 0xFF0000, Transparent, {ArialBlack, 11.25}},                                 nullptr},
        {{"lblZvanie", {176,  0, 105, 25}, "Игрок",        0xFF0000, Transparent, {ArialBlack, 14.25}},                                 &FrmGame::lblZvanie_},
        {{"lblScore",  {16, 312, 393, 25}, "1000",         0x008000, 0xE9B436,    {ArialBlack, 12}, Qt::AlignHCenter | Qt::AlignTop}, &FrmGame::lblScore_},
        {{"lblStavka", {96, 336, 233, 25}, "0",            0x00C000, 0x800000,    {ArialBlack, 12}, Qt::AlignHCenter | Qt::AlignTop}, &FrmGame::lblStavka_},
    };
    // clang-format on
    QLabel *caption = nullptr; // "Ваше звание:", the one caption
    for (const Label &row : labels) {
        QLabel *label = addLabel(client, row.layout);
        if (row.display) {
            this->*row.display = label;
        } else {
            caption = label;
        }
    }
    // Each number display is named by what it shows, then its value: a screen
    // reader reads the name, and the plain number would not say whose it is.
    lblScore_->setAccessibleDescription(QStringLiteral("Банк"));
    lblStavka_->setAccessibleDescription(QStringLiteral("Ставка"));
    nameDisplay(lblScore_, "Банк");
    nameDisplay(lblStavka_, "Ставка");
    // The title is read after its caption, "Ваше звание: Игрок", as it is
    // seen; the caption labels it for a reader that visits it alone.
    lblZvanie_->setAccessibleDescription(QStringLiteral("Звание"));
    caption->setBuddy(lblZvanie_);

    QLabel *image1 = addPictureView(client, "Image1", {16, 64, 392, 168},
                                    loadPicture(QStringLiteral("game.jpg")));
    image1->setAccessibleName(QString::fromUtf8(symbolName(GamePictureCar)));

    for (int r = 0; r < ReelCount; ++r) {
        auto *reel = new QWidget(client);
        const QString name = QStringLiteral("Picture%1").arg(r + 1);
        reel->setObjectName(name);
        reel->setGeometry({{FirstReelLeft + r * ReelStep, ReelTop}, BoxSize});
        for (int k = 0; k < BoxesPerReel; ++k) {
            const QByteArray boxName = QStringLiteral("%1_%2").arg(name).arg(k).toUtf8();
            PictureBox *box =
                addPictureBox(reel, boxName.constData(), {{0, 0}, BoxSize}, symbolPicture(k));
            box->setProperty("index", k);
            // Flat review reads the one box shown, as the reel and its car.
            box->setAccessibleName(reelName(r, k));
            boxes_[r][k] = box;
        }
        reel_[r] = reel;
        showReel(r, OpeningSymbol);
    }

    std::array<QWidget *, std::size(Rows::Buttons)> focusOrder{};
    for (const Button *row : Rows::Buttons) {
        const Button &button = *row;
        ButtonLayout layout = button.layout;
        const QByteArray caption = QStringLiteral("$%1").arg(button.stake).toUtf8();
        if (button.stake != 0) {
            layout.text = caption.constData();
        }
        FaceButton *created = addButton(client, layout);
        connect(created, &QPushButton::clicked, this, button.click);
        focusOrder.at(button.tabIndex) = created;
    }
    setFocusOrder(focusOrder);
    focusOrder.front()->setFocus();
}

void FrmGame::createMenus()
{
    QMenuBar *bar = menuBar();
    // The bar keeps the standard look whatever colour the window takes. A
    // child takes from its window every palette role it has not set itself,
    // and a copy of the application palette counts as setting only the roles
    // that palette set explicitly. Writing each role back onto itself marks
    // every one as the bar's own, so no colour of the window reaches the bar,
    // whichever roles the application's palette leaves open.
    QPalette standard = QApplication::palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        standard.setBrush(colourRole, standard.brush(colourRole));
    }
    bar->setPalette(standard);

    auto addItem = [this](QWidget *menu, const char *name, const char *caption,
                          void (FrmGame::*click)()) {
        auto *item = new QAction(QString::fromUtf8(caption), menu);
        item->setObjectName(QString::fromUtf8(name));
        item->setMenuRole(QAction::NoRole);
        menu->addAction(item);
        connect(item, &QAction::triggered, this, click);
    };

    QMenu *game = bar->addMenu(QStringLiteral("Игра"));
    game->setObjectName(QStringLiteral("mnuGame"));
    QMenu *colour = game->addMenu(QStringLiteral("Цвет"));
    colour->setObjectName(QStringLiteral("mnuColor"));

    for (const ColourItem *item : Rows::Colours) {
        addItem(colour, item->name, item->caption, item->click);
    }
    addItem(game, "mnuRec", "Рекорды", &FrmGame::mnuRec_Click);
    addItem(game, "mnuAddInRec", "Добавить в рекорды", &FrmGame::mnuAddInRec_Click);
    addItem(game, "mnuExit", "Выход", &FrmGame::mnuExit_Click);
    // Straight on the bar: it acts on click and opens nothing.
    addItem(bar, "mnuAbout", "О программе", &FrmGame::mnuAbout_Click);
}

void FrmGame::bunkrot(const Amount &score)
{
    if (isBankrupt(score)) {
        flow_.retire(this);
        flow_.showGameOver();
    }
}

void FrmGame::showReel(int reel, int symbol)
{
    for (QWidget *box : boxes_[reel]) {
        box->hide();
    }
    boxes_[reel][symbol]->show();
    reel_[reel]->setAccessibleName(reelName(reel, symbol));
    reel_[reel]->setAccessibleDescription(QString::fromUtf8(symbolName(symbol)));
}

void FrmGame::closeEvent(QCloseEvent *event)
{
    platform_.endProgram();
    QMainWindow::closeEvent(event);
}

void FrmGame::Cmd1_Click()
{
    addStake(Rows::Cmd1);
}

void FrmGame::Cmd5_Click()
{
    addStake(Rows::Cmd5);
}

void FrmGame::Cmd10_Click()
{
    addStake(Rows::Cmd10);
}

void FrmGame::Cmd30_Click()
{
    addStake(Rows::Cmd30);
}

void FrmGame::Cmd50_Click()
{
    addStake(Rows::Cmd50);
}

void FrmGame::Cmd100_Click()
{
    addStake(Rows::Cmd100);
}

void FrmGame::addStake(const Button &button)
{
    if (button.beeps) {
        platform_.beep();
    }
    if (!state_->addStake(button.stake)) {
        platform_.showMessage(this, QStringLiteral("Не хватает денег"), applicationTitle());
    }
    showStavka(QString::fromStdString(formatAmount(state_->stavka())));
    announceStavka();
}

void FrmGame::CmdAll_Click()
{
    platform_.beep();
    state_->stakeAll();
    showStavka(QString::fromStdString(formatAmount(state_->stavka())));
    announceStavka();
}

void FrmGame::CmdCancel_Click()
{
    platform_.beep();
    state_->clearStake();
    showStavka(QStringLiteral("0"));
    announceStavka();
}

void FrmGame::cmbPlay_Click()
{
    // The title follows the bank as it was before this press.
    const QString title = lblZvanie_->text();
    state_->updateRank();
    showZvanie();
    // A new title is told with the spin, in the one sentence of this press.
    const QString newTitle = lblZvanie_->text() != title
                                 ? QStringLiteral("Новое звание: %1. ").arg(lblZvanie_->text())
                                 : QString();
    platform_.beep();
    const Amount stake = state_->stavka();
    const SpinOutcome outcome = state_->spin();
    if (outcome.refused) {
        if (!newTitle.isEmpty()) {
            platform_.announce(this, newTitle.trimmed());
        }
        platform_.showMessage(this, QStringLiteral("Сделайте ставку!"),
                              QStringLiteral("Сделайте ставку!"));
        return;
    }
    showReel(0, outcome.reel1);
    showReel(1, outcome.reel2);
    showReel(2, outcome.reel3);
    showScore();
    announceSpin(newTitle, stake, outcome);
    bunkrot(outcome.score);
    showStavka(QStringLiteral("0"));
}

void FrmGame::announceSpin(const QString &newTitle, const Amount &stake, const SpinOutcome &outcome)
{
    const bool won = outcome.win > 0;
    const QString cars =
        won ? QString::fromUtf8(symbolTriple(outcome.reel1)) + QLatin1Char('!')
            : reelsSentence(outcome.reel1, outcome.reel2, outcome.reel3) + QLatin1Char('.');
    QString sentence =
        QStringLiteral("%1%2 %3 %4. Банк %5.")
            .arg(newTitle, cars, won ? QStringLiteral("Выигрыш") : QStringLiteral("Проигрыш"),
                 QString::fromStdString(formatAmount(won ? outcome.win : stake)),
                 lblScore_->text());
    if (isBankrupt(outcome.score)) {
        sentence += QStringLiteral(" Игра окончена!!!");
    }
    platform_.announce(this, sentence);
}

void FrmGame::cmdRec_Click()
{
    addToRecords();
}

// Opens the combinations first; the beep follows.
void FrmGame::cmdCombo_Click()
{
    flow_.showCombo();
    platform_.beep();
}

void FrmGame::addToRecords()
{
    const int row = records_.addRecord(state_->score());
    if (row != 0) {
        flow_.showNewRecord(row);
    }
}

void FrmGame::mnuBlack_Click()
{
    showColour(Rows::mnuBlack);
}

void FrmGame::mnuSBlue_Click()
{
    showColour(Rows::mnuSBlue);
}

void FrmGame::mnuBlue_Click()
{
    showColour(Rows::mnuBlue);
}

void FrmGame::mnuTBlue_Click()
{
    showColour(Rows::mnuTBlue);
}

void FrmGame::mnuSGreen_Click()
{
    showColour(Rows::mnuSGreen);
}

void FrmGame::mnuGreen_Click()
{
    showColour(Rows::mnuGreen);
}

void FrmGame::mnuTGreen_Click()
{
    showColour(Rows::mnuTGreen);
}

void FrmGame::mnuSalat_Click()
{
    showColour(Rows::mnuSalat);
}

void FrmGame::mnuGrey_Click()
{
    showColour(Rows::mnuGrey);
}

void FrmGame::showColour(const ColourItem &item)
{
    if (item.beeps) {
        platform_.beep();
    }
    setBackground(this, QColor::fromRgb(item.colour));
}

void FrmGame::mnuRec_Click()
{
    flow_.showRecords();
}

void FrmGame::mnuAddInRec_Click()
{
    addToRecords();
}

void FrmGame::mnuExit_Click()
{
    platform_.endProgram();
}

void FrmGame::mnuAbout_Click()
{
    flow_.showAbout();
}

void FrmGame::showScore()
{
    lblScore_->setText(QString::fromStdString(formatAmount(state_->score())));
    nameDisplay(lblScore_, "Банк");
}

void FrmGame::showStavka(const QString &text)
{
    lblStavka_->setText(text);
    nameDisplay(lblStavka_, "Ставка");
}

void FrmGame::showZvanie()
{
    lblZvanie_->setText(QString::fromStdString(state_->zvanie()));
}

void FrmGame::nameDisplay(QLabel *display, const char *what)
{
    display->setAccessibleName(
        QStringLiteral("%1: %2").arg(QString::fromUtf8(what), display->text()));
}

void FrmGame::announceStavka()
{
    platform_.announce(this, QStringLiteral("Ставка %1").arg(lblStavka_->text()));
}

QString FrmGame::reelName(int reel, int symbol)
{
    return QStringLiteral("%1: %2").arg(QString::fromUtf8(ReelNames[reel]),
                                        QString::fromUtf8(symbolName(symbol)).toLower());
}

QString FrmGame::reelsSentence(int left, int middle, int right)
{
    return QStringLiteral("%1, %2, %3")
        .arg(QString::fromUtf8(symbolName(left)), QString::fromUtf8(symbolName(middle)).toLower(),
             QString::fromUtf8(symbolName(right)).toLower());
}

} // namespace zvonkopad
