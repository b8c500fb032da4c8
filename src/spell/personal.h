// The personal dictionary: words the user has accepted for good, one word
// a line in UTF-8, in either script.
#ifndef TAMIL_SPELL_PERSONAL_H_
#define TAMIL_SPELL_PERSONAL_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "spell/checker.h"

namespace tamil::spell {

class PersonalDictionary {
 public:
  explicit PersonalDictionary(std::string path) : path_(std::move(path)) {}

  // Reads the file; a file that does not exist yet is an empty dictionary.
  base::Status load();

  // Adds a word (once); it is saved by the next save().
  void add(std::string_view word);

  // Replaces the file with the words, creating its folder if need be; the
  // old file stays whole until the new one is complete.
  base::Status save() const;

  const std::vector<std::string>& words() const { return words_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> words_;
  TextSet known_;
};

// $XDG_DATA_HOME/tamil/personal.dic, else ~/.local/share/tamil/personal.dic;
// empty when neither variable is set.
std::string default_personal_path();

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_PERSONAL_H_
