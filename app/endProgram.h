#pragma once

namespace zvonkopad {

// Ends the run from inside a handler: every window closes, shown or hidden,
// and the event loop stops, so no further handler runs.
void endProgram();

} // namespace zvonkopad
