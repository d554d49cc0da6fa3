#pragma once
// Leak-checked builds only: keeps the system's graphics driver and its GL front ends mapped until
// the process ends.
//
// Mesa unloads its driver when the window's display closes. The driver's own allocations are then
// no longer reachable from its (gone) globals, and their stacks point into unmapped code, so the
// leak checker reports them and no suppression can name their library. Pinned, the driver's memory
// stays reachable, as for any library that is never unloaded. Elsewhere this does nothing.

namespace platform::sdl {

void pinGraphicsDriverForLeakCheck();

}  // namespace platform::sdl
