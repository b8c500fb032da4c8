// Placeholder: the loader is not written yet.
#include "analyser/lexicon/dictionary.h"

namespace tamil {

Status load_dictionary(const std::string& path, RecordStore&) {
  return Status::Error(path + ": dictionary loading is not implemented");
}

Status append_entry(const std::string& path, RecordStore& store, Entry entry) {
  store.lexicon.prepend(std::move(entry));
  return Status::Error(path + ": appending is not implemented");
}

}  // namespace tamil
