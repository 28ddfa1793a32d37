#pragma once

#include "Amount.h"

#include <QMainWindow>

namespace zvonkopad {

class GameState;
class Platform;
class RecordTable;
class ReelSource;
class WindowFlow;
class FrmGame : public QMainWindow
{
public:
    FrmGame(Platform &platform, WindowFlow &flow, RecordTable &records, ReelSource &reels);

    // The bankruptcy test after every spin: at 0 or less the game window
    // hides for good and the game-over window opens.
    void bunkrot(const Amount &score);
};

} // namespace zvonkopad
