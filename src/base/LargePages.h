#pragma once

#include <cstddef>

namespace base {

// Asks the system to back a large block of memory, not yet touched, with
// large pages where it can: the results store at full capacity is megabytes
// of fresh memory filled in one pass, and on a virtual machine every small
// page's first touch is a costly fault. Only a hint; without support it does
// nothing.
void preferLargePages(void* data, std::size_t bytes);

}  // namespace base
