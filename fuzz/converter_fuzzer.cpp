// The converter engine with each of its writers on arbitrary input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/engine.h"
#include "tools/scriptify_writer.h"
#include "tools/stream.h"
#include "tools/typeset_writer.h"
#include "tools/unicode_writer.h"

namespace {

// The converted text is not checked: a run fails only by a crash or a failed flush.
template <class W>
void run(std::string_view bytes) {
  // Declared outside the block so that it outlives o, which is given its address.
  std::string out;
  {
    tamil::tools::Input in(bytes);
    tamil::tools::Output o(&out);
    W writer(o);
    tamil::tools::convert(in, writer);
    if (!o.flush()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Each run builds its own Input, Output and writer, so every writer starts at the first byte
  // with no state from the one before.
  run<tamil::tools::ScriptifyWriter>(bytes);
  run<tamil::tools::TypesetWriter>(bytes);
  run<tamil::tools::UnicodeWriter>(bytes);
  return 0;
}
