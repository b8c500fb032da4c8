// An enchant-2 provider: serves the dictionary "ta" (and "ta_IN") with the
// Tamil spell checker, in process, to every program that uses enchant
// (gedit, gnome-text-editor, geany, LyX ...). enchant loads it from its
// provider folder and calls init_enchant_provider, its one entry point.
#include <dlfcn.h>
#include <enchant-provider.h>
#include <glib.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analyser/analyser.h"
#include "base/data_files.h"
#include "base/files.h"
#include "spell/checker.h"
#include "spell/pipe.h"
#include "spell/suggest.h"
#include "spell/words.h"

namespace {

using namespace tamil;

constexpr char kWordsFile[] = "words.dat";
constexpr char kFrequencyFile[] = "word_frequencies.tsv";

// The folder of this shared object.
std::string own_folder() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&own_folder), &info) == 0 || info.dli_fname == nullptr)
    return ".";
  std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A shipped data file: $TAMIL_DATA_DIR, then share/tamil of the prefix
// this provider is installed in (PREFIX/lib/enchant-2 or
// PREFIX/lib/MULTIARCH/enchant-2), then where the programs look.
std::optional<std::string> data_file(const char* name) {
  std::vector<std::string> candidates;
  if (const char* dir = std::getenv("TAMIL_DATA_DIR"); dir != nullptr && dir[0] != '\0')
    candidates.push_back(std::string(dir) + "/" + name);
  const std::string own = own_folder();
  candidates.push_back(own + "/../../share/tamil/" + name);
  candidates.push_back(own + "/../../../share/tamil/" + name);
  if (std::optional<std::string> shipped = base::shipped_data_file(name))
    candidates.push_back(*shipped);
  for (const std::string& c : candidates)
    if (base::is_regular_file(c)) return c;
  return std::nullopt;
}

// What one dictionary holds: the lexicon, the checker and its suggester.
struct Tamil {
  RecordStore store{kAnalysisRecordKinds};
  std::unique_ptr<spell::Checker> checker;
  spell::Frequencies frequencies;
  std::unique_ptr<spell::Suggester> suggester;
};

// The shared state, loaded once when the first dictionary is asked for;
// nullptr when the dictionary cannot be read.
Tamil* tamil_state(EnchantProvider* me) {
  if (me->user_data != nullptr) return static_cast<Tamil*>(me->user_data);
  std::optional<std::string> words = data_file(kWordsFile);
  if (!words) {
    enchant_provider_set_error(me, "tamil: words.dat: not found (set TAMIL_DATA_DIR)");
    return nullptr;
  }
  auto t = std::make_unique<Tamil>();
  if (base::Status s = load_dictionary(*words, t->store); !s.ok()) {
    enchant_provider_set_error(me, ("tamil: " + s.message()).c_str());
    return nullptr;
  }
  t->checker = std::make_unique<spell::Checker>(t->store.lexicon, RuleSet::kExtended);
  if (std::optional<std::string> f = data_file(kFrequencyFile)) {
    std::string bytes;
    if (base::read_file(*f, bytes).ok()) t->frequencies.read(bytes, *t->checker);
  }
  t->suggester = std::make_unique<spell::Suggester>(*t->checker, &t->frequencies);
  me->user_data = t.release();
  return static_cast<Tamil*>(me->user_data);
}

Tamil* of(EnchantDict* me) { return static_cast<Tamil*>(me->user_data); }

int check(EnchantDict* me, const char* const word, size_t len) {
  for (const spell::Word& w : spell::find_words(std::string_view(word, len)))
    if (!of(me)->checker->correct(w)) return 1;
  return 0;
}

char** suggest(EnchantDict* me, const char* const word, size_t len, size_t* out_n) {
  std::vector<std::string> all;
  for (const spell::Word& w : spell::find_words(std::string_view(word, len))) {
    if (of(me)->checker->correct(w)) continue;
    // A word of several parts: suggestions for the first one wrong.
    all = spell::suggestions_for(*of(me)->suggester, w, 10);
    break;
  }
  *out_n = all.size();
  if (all.empty()) return nullptr;
  char** list = g_new0(char*, all.size() + 1);
  for (std::size_t i = 0; i < all.size(); ++i) list[i] = g_strdup(all[i].c_str());
  return list;
}

void accept(EnchantDict* me, const char* const word, size_t len) {
  of(me)->checker->accept(std::string_view(word, len));
}

bool serves(const char* tag) {
  return std::strcmp(tag, "ta") == 0 || std::strncmp(tag, "ta_", 3) == 0;
}

EnchantDict* request_dict(EnchantProvider* me, const char* const tag) {
  if (!serves(tag)) return nullptr;
  Tamil* t = tamil_state(me);
  if (t == nullptr) return nullptr;
  EnchantDict* dict = g_new0(EnchantDict, 1);
  dict->user_data = t;
  dict->check = check;
  dict->suggest = suggest;
  dict->add_to_personal = accept;  // enchant keeps the personal word list itself
  dict->add_to_session = accept;
  return dict;
}

void dispose_dict(EnchantProvider*, EnchantDict* dict) { g_free(dict); }

int dictionary_exists(EnchantProvider*, const char* const tag) {
  return serves(tag) && data_file(kWordsFile).has_value() ? 1 : 0;
}

char** list_dicts(EnchantProvider*, size_t* out_n) {
  if (!data_file(kWordsFile)) {
    *out_n = 0;
    return nullptr;
  }
  *out_n = 1;
  char** list = g_new0(char*, 2);
  list[0] = g_strdup("ta");
  return list;
}

const char* identify(EnchantProvider*) { return "tamil"; }
const char* describe(EnchantProvider*) { return "Tamil toolkit spell checker"; }

void dispose(EnchantProvider* me) {
  delete static_cast<Tamil*>(me->user_data);
  g_free(me);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) EnchantProvider* init_enchant_provider(void) {
  EnchantProvider* p = g_new0(EnchantProvider, 1);
  p->dispose = dispose;
  p->request_dict = request_dict;
  p->dispose_dict = dispose_dict;
  p->dictionary_exists = dictionary_exists;
  p->identify = identify;
  p->describe = describe;
  p->list_dicts = list_dicts;
  return p;
}
