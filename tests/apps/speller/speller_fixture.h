// A scratch working directory with a small dictionary, and a speller run
// on the in-memory screen with scripted keys.
#ifndef TAMIL_TESTS_APPS_SPELLER_SPELLER_FIXTURE_H_
#define TAMIL_TESTS_APPS_SPELLER_SPELLER_FIXTURE_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "analyser/lexicon/dictionary.h"
#include "apps/common/memory_screen.h"
#include "apps/speller/speller.h"

namespace tamil::speller {

inline constexpr char kDictionary[] =
    "word(\"kaN\",\"noun\",\"atu\")\r\n"
    "word(\"maram\",\"noun\",\"atu\")\r\n"
    "word(\"vaa\",\"intr\",\"2d\")\r\n";

class SpellerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "speller-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    put("words.dat", kDictionary);
  }

  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Loads words.dat into a fresh store, as the program does at start-up.
  void load() {
    store_ = std::make_unique<RecordStore>(kSpellerRecordKinds);
    Status s = load_dictionary(kWordsFile, *store_);
    ASSERT_TRUE(s.ok()) << s.message();
  }

  // Writes the word list, then runs the speller on a new screen: a key for
  // the help window, the list's name, then `keys`.
  RunResult check(const std::string& list, const std::string& keys) {
    put("list.dat", list);
    return run(" list.dat\n" + keys);
  }

  // Loads words.dat and runs the speller with exactly these keys.
  RunResult run(const std::string& keys) {
    load();
    return run_loaded(keys);
  }

  // Runs the speller on the store loaded before, with exactly these keys.
  RunResult run_loaded(const std::string& keys) {
    screen_ = std::make_unique<MemoryScreen>();
    screen_->type(keys);
    return run_speller(*screen_, *store_);
  }

  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
  std::unique_ptr<RecordStore> store_;
  std::unique_ptr<MemoryScreen> screen_;
};

}  // namespace tamil::speller

#endif  // TAMIL_TESTS_APPS_SPELLER_SPELLER_FIXTURE_H_
