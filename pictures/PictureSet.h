#pragma once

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

} // namespace zvonkopad
