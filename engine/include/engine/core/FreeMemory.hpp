#pragma once
// Handing the allocator's free space back to the system.

namespace engine {

// Returns the whole free pages inside the heap to the system. Blocks freed in their thousands
// (a board's pieces, a screen's display objects) leave free space between blocks still in use;
// the allocator reuses it only for blocks of a fitting size, so without this it stays resident
// for the rest of the run while the next screen's pictures take fresh pages. For a moment just
// after much was freed: it walks the free space, and pages it returned cost a fault when used
// again. Does nothing where the C library cannot do it.
void giveBackFreeMemory();

}  // namespace engine
