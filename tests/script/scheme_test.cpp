// Guessing another romanization from a line the analyser could not read.
#include "script/scheme.h"

#include <gtest/gtest.h>

#include <optional>

namespace tamil {
namespace {

struct Case {
  const char* line;
  double nul_ratio;
  std::optional<OtherScheme> want;
};

TEST(OtherRomanization, Table) {
  const Case cases[] = {
      {"naan veettukku poogireen", 1.0, OtherScheme::kTanglish},
      {"enakku thamizh theriyum", 0.7, OtherScheme::kTanglish},
      {"nAn vITTukkup pOnEn", 1.0, OtherScheme::kCapitalVowels},
      {"Ur pEr", 0.8, OtherScheme::kCapitalVowels},
      // The toolkit's own spelling, read or not.
      {"ndaan viiTTukkup pooneen", 0.0, std::nullopt},
      {"ndaan viiTTukkup pooneen", 1.0, std::nullopt},
      {"ndaan colliviTTeen, kamalaa!", 0.9, std::nullopt},
      // Most words were read: no hint, whatever the spelling.
      {"naan veettukku poogireen", 0.5, std::nullopt},
      {"nAn vITTukkup pOnEn", 0.3, std::nullopt},
      // Nothing to judge.
      {"", 1.0, std::nullopt},
      {"1998 , 12.5", 1.0, std::nullopt},
      // Capitals of the scheme's own consonants are no sign.
      {"kaNkaL paaTal aRivu", 1.0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(other_romanization(c.line, c.nul_ratio), c.want) << c.line;
  }
  EXPECT_NE(describe(OtherScheme::kTanglish).find("ndaan"), std::string_view::npos);
  EXPECT_NE(describe(OtherScheme::kCapitalVowels).find("ndaan"), std::string_view::npos);
}

}  // namespace
}  // namespace tamil
