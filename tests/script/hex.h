// Test helper: bytes as spaced upper-case hexadecimal ("97 8D").
#ifndef TAMIL_TESTS_SCRIPT_HEX_H_
#define TAMIL_TESTS_SCRIPT_HEX_H_

#include <string>
#include <string_view>

namespace tamil::testing {

inline std::string hex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace tamil::testing

#endif  // TAMIL_TESTS_SCRIPT_HEX_H_
