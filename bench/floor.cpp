// The floor the bench holds the game against: bare Qt Widgets doing what the
// game's start window and game window do, in the same places, with the same
// pictures, and nothing else. A start window with its picture and a button
// that opens a main window with a menu bar; there the game's picture, three
// reels, a bank and a stake display, a stake button that writes the stake and
// a play button that, like the game's, hides the one shown box of each reel's
// stack of six sunken-framed picture boxes and shows another, then writes the
// bank and the stake. The pictures are the game's JPEG files in a resource of
// the floor's own, loaded the plain Qt way. The controls the bench clicks and
// watches lie where the game has them: XDRIVE_PLACES, which run.py reads from
// the game's windows (xdrive.h), gives them to the floor and to the drivers.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int Reels = 3;
constexpr int Boxes = 6;

// The game's place of a control, from XDRIVE_PLACES ("NAME X Y W H" lines).
QRect placed(const char *name)
{
    const QByteArray wanted = QByteArray(name) + ' ';
    for (const QByteArray &line : qgetenv("XDRIVE_PLACES").split('\n')) {
        int x = 0, y = 0, w = 0, h = 0;
        if (line.startsWith(wanted) &&
            std::sscanf(line.constData() + wanted.size(), "%d %d %d %d", &x, &y, &w, &h) == 4) {
            return {x, y, w, h};
        }
    }
    std::fprintf(stderr, "floor: XDRIVE_PLACES has no %s\n", name);
    std::exit(1);
}

QLabel *pictureLabel(const QString &file, const QRect &place, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setGeometry(place);
    label->setPixmap(QPixmap(QStringLiteral(":/floor/") + file));
    return label;
}

class Game : public QMainWindow
{
public:
    Game()
    {
        menuBar()->addMenu(QStringLiteral("Игра"))->addAction(QStringLiteral("Выход"));
        auto *client = new QWidget(this);
        client->setFixedSize(placed("client").size());
        setCentralWidget(client);
        pictureLabel(QStringLiteral("game.jpg"), {16, 64, 392, 168}, client)
            ->setScaledContents(true);
        for (int r = 0; r < Reels; ++r) {
            auto *reel = new QWidget(client);
            reel->setGeometry(8 + 136 * r, 240, 137, 65);
            for (int k = 0; k < Boxes; ++k) {
                QLabel *box =
                    pictureLabel(QStringLiteral("symbol%1.jpg").arg(k), {0, 0, 137, 65}, reel);
                box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                box->setLineWidth(2);
                box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                box->setVisible(k == Boxes - 1);
                boxes_[r][k] = box;
            }
        }
        bank_ = new QLabel(QStringLiteral("1000"), client);
        bank_->setGeometry(16, 312, 393, 25);
        stake_ = new QLabel(QStringLiteral("0"), client);
        stake_->setGeometry(placed("lblStavka"));
        auto *play = new QPushButton(QStringLiteral("Играть"), client);
        play->setGeometry(placed("cmbPlay"));
        auto *one = new QPushButton(QStringLiteral("$1"), client);
        one->setGeometry(placed("Cmd1"));
        connect(one, &QPushButton::clicked, this,
                [this] { stake_->setText(QString::number(++stakes_)); });
        connect(play, &QPushButton::clicked, this, [this] { spin(); });
    }

private:
    void spin()
    {
        ++spins_;
        for (int r = 0; r < Reels; ++r) {
            for (QLabel *box : boxes_[r]) {
                box->hide();
            }
            boxes_[r][(spins_ + 2 * r) % Boxes]->show();
        }
        bank_->setText(QString::number(1000 - spins_));
        stake_->setText(QStringLiteral("0"));
    }

    std::array<std::array<QLabel *, Boxes>, Reels> boxes_{};
    QLabel *bank_ = nullptr;
    QLabel *stake_ = nullptr;
    int stakes_ = 0;
    int spins_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget start;
    start.setWindowTitle(QStringLiteral("floor"));
    start.resize(400, 297);
    pictureLabel(QStringLiteral("start.jpg"), {0, 0, 409, 297}, &start)->setScaledContents(true);
    auto *open = new QPushButton(QStringLiteral("Начать игру!"), &start);
    open->setGeometry(placed("CmdPlay"));

    std::unique_ptr<Game> game;
    QObject::connect(open, &QPushButton::clicked, [&] {
        game = std::make_unique<Game>();
        game->show();
        start.hide();
    });

    start.show();
    return QApplication::exec();
}
