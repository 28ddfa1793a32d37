// The floor the bench holds the game against: bare Qt Widgets doing what the
// game's start window and game window do, in the same places, and nothing
// else. A start window with a button that opens a main window with a menu bar;
// there a stake button that writes a label and a play button that writes the
// label and changes three boxes.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include <array>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget start;
    start.setWindowTitle(QStringLiteral("floor"));
    start.resize(400, 297);
    auto *open = new QPushButton(QStringLiteral("Начать игру!"), &start);
    open->setGeometry(0, 8, 137, 33);

    QMainWindow *game = nullptr;
    QLabel *stake = nullptr;
    std::array<QLabel *, 3> boxes{};
    std::array<QPixmap, 2> faces;
    int stakes = 0;
    int spins = 0;

    QObject::connect(open, &QPushButton::clicked, [&] {
        game = new QMainWindow;
        game->menuBar()->addMenu(QStringLiteral("Игра"))->addAction(QStringLiteral("Выход"));
        auto *client = new QWidget(game);
        client->setFixedSize(426, 456);
        game->setCentralWidget(client);
        stake = new QLabel(QStringLiteral("0"), client);
        stake->setGeometry(96, 336, 233, 25);
        faces[0] = QPixmap(137, 65);
        faces[0].fill(Qt::darkBlue);
        faces[1] = QPixmap(137, 65);
        faces[1].fill(Qt::darkRed);
        for (int r = 0; r < 3; ++r) {
            boxes[r] = new QLabel(client);
            boxes[r]->setGeometry(8 + 136 * r, 240, 137, 65);
            boxes[r]->setPixmap(faces[0]);
        }
        auto *play = new QPushButton(QStringLiteral("Играть"), client);
        play->setGeometry(16, 336, 81, 25);
        auto *one = new QPushButton(QStringLiteral("$1"), client);
        one->setGeometry(32, 368, 41, 41);
        QObject::connect(one, &QPushButton::clicked,
                         [&] { stake->setText(QString::number(++stakes)); });
        QObject::connect(play, &QPushButton::clicked, [&] {
            ++spins;
            for (QLabel *box : boxes) {
                box->setPixmap(faces[spins % 2]);
            }
            stake->setText(QStringLiteral("0"));
        });
        game->show();
        start.hide();
    });

    start.show();
    const int status = QApplication::exec();
    delete game;
    return status;
}
