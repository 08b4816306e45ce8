#pragma once
// Whether the computer is connected to the internet, as far as the system can tell.

namespace kt {

// False only when the system's network information says so; true when it cannot tell (no
// backend for it on this desktop, or an unknown state).
bool internetConnectionAvailable();

}  // namespace kt
