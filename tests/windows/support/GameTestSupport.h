#pragma once

#include "Amount.h"
#include "FrmGame.h"
#include "RecordingPlatform.h"
#include "WindowFlow.h"
#include "WindowTestSupport.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <map>

namespace zvonkopad::test {

// Puts the window openings into the platform's log, so that a handler's
// beeps, message boxes and windows can be checked as one sequence.
class LoggingFlow : public WindowFlow
{
public:
    explicit LoggingFlow(RecordingPlatform &platform) : platform_(platform) {}

    void startGame() override { log("startGame"); }
    void showAbout() override { log("showAbout"); }
    void showCombo() override { log("showCombo"); }
    void showRecords() override { log("showRecords"); }
    void showGameOver() override
    {
        log("showGameOver");
        if (onGameOver) {
            onGameOver();
        }
    }

    std::function<void()> onGameOver;

private:
    void log(const char *call) { platform_.calls << QString::fromUtf8(call); }
    RecordingPlatform &platform_;
};

// The bank and the stake as the game window shows them.
inline Amount shownBank(const QWidget *game)
{
    return parseAmount(text(game, "lblScore").toStdString());
}

inline Amount shownStake(const QWidget *game)
{
    return parseAmount(text(game, "lblStavka").toStdString());
}

// The symbol a reel (0 to 2) shows: the index of its one visible box, or -1
// when none or several are visible.
inline int shownSymbol(const FrmGame &game, int reel)
{
    const QWidget *stack = child(&game, QStringLiteral("Picture%1").arg(reel + 1));
    int shown = -1;
    for (int k = 0; k < FrmGame::BoxesPerReel; ++k) {
        if (child(stack, QStringLiteral("Picture%1_%2").arg(reel + 1).arg(k))->isVisibleTo(stack)) {
            if (shown != -1) {
                return -1;
            }
            shown = k;
        }
    }
    return shown;
}

inline std::array<int, 3> shownSymbols(const FrmGame &game)
{
    return {shownSymbol(game, 0), shownSymbol(game, 1), shownSymbol(game, 2)};
}

// The colour that covers most of an area: the background of a label or the
// face of a button, whatever text stands on it.
inline QRgb dominantColour(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) & 0xFFFFFF];
        }
    }
    QRgb best = 0;
    int bestCount = -1;
    for (const auto &[colour, count] : counts) {
        if (count > bestCount) {
            best = colour;
            bestCount = count;
        }
    }
    return best;
}

// The client area below the menu bar, as it is drawn.
inline QImage grabClient(FrmGame &game)
{
    return game.grab(game.centralWidget()->geometry())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace zvonkopad::test
