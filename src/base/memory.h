// Memory that is about to be written in full.
#ifndef TAMIL_BASE_MEMORY_H_
#define TAMIL_BASE_MEMORY_H_

#include <cstddef>

namespace tamil::base {

// Asks the kernel to map the whole pages of [p, p + n) now, in one call,
// rather than one page fault at a time as they are first written (a
// dictionary's few megabytes cost far less so). Only a hint: the memory
// works the same whether or not the kernel does it.
void map_now(void* p, std::size_t n);

}  // namespace tamil::base

#endif  // TAMIL_BASE_MEMORY_H_
