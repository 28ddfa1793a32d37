#pragma once

class QApplication;

namespace zvonkopad {

class ReelSource;

// The run once the program's QApplication exists: its names, its look,
// screen-reader support, the platform services and the start window alone;
// then the event loop until endProgram(). Returns the loop's status.
int runProgram(QApplication &app, ReelSource &reels);

} // namespace zvonkopad
