#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zvonkopad {

// The ten built-in pictures by file name ("symbol0.jpg" … "symbol5.jpg",
// "start.jpg", "game.jpg", "gameover.jpg", "program.ico"). Decoded on first
// use and kept until the program ends; every caller of one name gets the same
// picture. An unknown name is a programming error and aborts with the name.
[[nodiscard]] const QPixmap &loadPicture(const QString &fileName);

// loadPicture("symbolN.jpg") for a symbol index 0 to 5; any other index aborts.
[[nodiscard]] const QPixmap &symbolPicture(int index);

// The version of a built-in picture to draw on a screen of the given device
// pixel ratio. Above 1 it is the picture's "@2x" file, twice the size in each
// direction with a device pixel ratio of 2, where the set has one; at 1, and
// for a picture without one (the icon), the picture itself.
[[nodiscard]] const QPixmap &pictureFor(const QPixmap &picture, qreal devicePixelRatio);

// The program's icon for window frames: program.ico, and when a screen is
// finer than 1x also the larger desktop icons, so a 2x title bar gets a
// 64 x 64 drawing instead of the 32 x 32 one blown up.
[[nodiscard]] const QIcon &programIcon();

} // namespace zvonkopad
