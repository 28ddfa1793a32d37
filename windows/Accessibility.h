#pragma once

namespace zvonkopad {

// Exposes the game's plain-widget windows to screen readers as windows, so
// they are announced by their title; Qt would otherwise call them fillers.
void installAccessibility();

} // namespace zvonkopad
