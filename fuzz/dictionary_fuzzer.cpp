// The dictionary loader and the record reader on arbitrary bytes. Every
// record that loads must be written back in the form it was read from,
// and that form must read back to the same record.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/records.h"

namespace {

const std::string& scratch_path() {
  static const std::string path = [] {
    char tmpl[] = "/tmp/dictionary_fuzzer.XXXXXX";
    int fd = ::mkstemp(tmpl);
    if (fd < 0) std::abort();
    ::close(fd);
    std::atexit([] { std::remove(scratch_path().c_str()); });
    return std::string(tmpl);
  }();
  return path;
}

using tamil::RecordKind;
constexpr RecordKind kTagger[] = {RecordKind::kFstop, RecordKind::kWord, RecordKind::kWd,
                                  RecordKind::kCount};
constexpr RecordKind kSpeller[] = {RecordKind::kFstop, RecordKind::kMisspel, RecordKind::kWord,
                                   RecordKind::kWd};

void check_round_trip(std::span<const RecordKind> kinds, const tamil::RecordStore& store) {
  store.lexicon.for_each([&](const tamil::Entry& e) {
    tamil::RecordStore again(kinds);
    if (tamil::read_record(tamil::word_record(e), again)) std::abort();
    const tamil::Entry* back = again.lexicon.first_by_root(e.root);
    if (back == nullptr || back->category != e.category || back->cls != e.cls) std::abort();
    return false;
  });
  for (const tamil::WordAnalyses& w : store.wd) {
    tamil::RecordStore again(kinds);
    if (tamil::read_record(tamil::wd_record(w.word, w.analyses), again)) std::abort();
    if (again.wd.size() != 1 || again.wd[0].word != w.word ||
        again.wd[0].analyses != w.analyses)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::span<const RecordKind> kinds : {std::span<const RecordKind>(kTagger),
                                             std::span<const RecordKind>(kSpeller)}) {
    // One line through the record reader; a failed read leaves the store
    // unchanged.
    tamil::RecordStore one(kinds);
    std::optional<tamil::RecordError> e =
        tamil::read_record(bytes.substr(0, bytes.find('\n')), one);
    if (e && (one.lexicon.size() != 0 || !one.wd.empty() || one.fstop.size() != 1)) std::abort();
    if (!e) check_round_trip(kinds, one);
  }
  // The whole input as a dictionary file.
  std::FILE* f = std::fopen(scratch_path().c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  tamil::RecordStore store(kTagger);
  std::string warning;
  (void)tamil::load_dictionary(scratch_path(), store, &warning);
  check_round_trip(kTagger, store);
  return 0;
}
