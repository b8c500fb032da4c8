#include "base/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tamil::base {

void map_now(void* p, std::size_t n) {
#ifdef MADV_POPULATE_WRITE
  // Below this the separate faults cost little and the call is not worth it.
  constexpr std::size_t kWorth = std::size_t{1} << 18;
  if (n < kWorth) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(page - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)n;
#endif
}

}  // namespace tamil::base
