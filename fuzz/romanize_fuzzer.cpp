// Romanizing arbitrary bytes. Text without a Tamil character passes
// through unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "script/thamizh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string roman = tamil::romanize(bytes);
  if (!tamil::has_tamil(bytes) && roman != bytes) std::abort();
  return 0;
}
