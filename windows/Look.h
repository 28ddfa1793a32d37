#pragma once

class QApplication;

namespace zvonkopad {

// The Fusion style, so face colours render alike on every desktop; the font
// stand-ins; and the default font of every window.
void setUpLook(QApplication &app);

} // namespace zvonkopad
