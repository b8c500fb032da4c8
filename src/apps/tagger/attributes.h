// Attributes of the tagger's windows (PC text-mode attribute bytes).
#ifndef TAMIL_APPS_TAGGER_ATTRIBUTES_H_
#define TAMIL_APPS_TAGGER_ATTRIBUTES_H_

#include <cstdint>

namespace tamil::tagger {

inline constexpr std::uint8_t kScreenAttribute = 0x1B;      // every window
inline constexpr std::uint8_t kFrameAttribute = 0x6A;       // windows 1-3
inline constexpr std::uint8_t kPopupFrameAttribute = 0x7C;  // pop-up windows

}  // namespace tamil::tagger

#endif  // TAMIL_APPS_TAGGER_ATTRIBUTES_H_
