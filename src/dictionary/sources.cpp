#include "dictionary/sources.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/files.h"
#include "base/lines.h"
#include "base/tsv.h"

namespace tamil::dictionary {
namespace {

// Roots, categories and classes go into quoted record texts and are typed
// by users of the tagger in the romanization: keep them to printable ASCII
// without blanks and without the characters the record text form escapes.
// (A stray UTF-8 byte would be read as a glyph piece on screen.)
bool plain_field(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b >= 0x7F || c == '"' || c == '\\';
  });
}

std::string stem_of(const std::string& file) {
  std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

}  // namespace

Status parse_source(const std::string& file, const std::string& text,
                    std::vector<SourceEntry>& out) {
  const std::string default_category = stem_of(file);
  base::TextLines lines(text, file);
  std::string_view line;
  int root_col = -1, category_col = -1, class_col = -1;
  int upos_col = -1, feats_col = -1, lemma_col = -1;
  std::string section_upos, section_feats;  // of the last "#! upos=", "#! feats=" markers
  std::size_t columns = 0;
  while (lines.next(line)) {
    const int number = static_cast<int>(lines.line_number());
    if (line.starts_with("#! upos=")) section_upos = line.substr(8);
    if (line.starts_with("#! feats=")) section_feats = line.substr(9);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> fields = base::split_tabs(line);
    if (columns == 0) {
      columns = fields.size();
      for (std::size_t i = 0; i < fields.size(); ++i) {
        int col = static_cast<int>(i);
        if (fields[i] == "root") root_col = col;
        else if (fields[i] == "category") category_col = col;
        else if (fields[i] == "class") class_col = col;
        else if (fields[i] == "upos") upos_col = col;
        else if (fields[i] == "feats") feats_col = col;
        else if (fields[i] == "lemma") lemma_col = col;
      }
      if (root_col < 0)
        return Status::Invalid(where(file, number) + "the header has no \"root\" column");
      continue;
    }
    if (fields.size() > columns)
      return Status::Invalid(where(file, number) + "more fields than the header names");
    fields.resize(columns);
    SourceEntry e;
    e.file = file;
    e.line = number;
    e.entry.root = fields[root_col];
    e.entry.category = category_col >= 0 ? std::string(fields[category_col]) : default_category;
    e.entry.cls = class_col >= 0 ? fields[class_col] : "";
    e.upos = upos_col >= 0 && !fields[upos_col].empty() ? std::string(fields[upos_col]) : section_upos;
    e.feats = feats_col >= 0 && !fields[feats_col].empty() ? std::string(fields[feats_col])
                                                           : section_feats;
    if (lemma_col >= 0) e.lemma = fields[lemma_col];
    if (e.entry.root.empty()) return Status::Invalid(where(file, number) + "empty root");
    if (category_col >= 0 && e.entry.category.empty() && file != "withheld.tsv")
      return Status::Invalid(where(file, number) + "empty category");
    for (const std::string* f : {&e.entry.root, &e.entry.category, &e.entry.cls, &e.upos,
                                 &e.feats, &e.lemma})
      if (!plain_field(*f))
        return Status::Invalid(where(file, number) + "\"" + *f +
                             "\" holds a blank, a quote, a backslash or a byte outside ASCII");
    out.push_back(std::move(e));
  }
  if (!lines.status().ok()) return lines.status();
  if (columns == 0) return Status::Invalid(file + ": no header line");
  return Status::Ok();
}

Status read_sources(const std::string& dir, Sources& out) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(dir, ec))
    if (item.path().extension() == ".tsv") files.push_back(item.path());
  if (ec) return Status::IoError(base::failure(dir, "cannot list", ec.message()));
  if (files.empty()) return Status::Invalid(dir + ": no .tsv source files");
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::string text;
    Status read = base::read_file(path.string(), text);
    if (!read.ok()) return read;
    const std::string name = path.filename().string();
    std::vector<SourceEntry> rows;
    Status s = parse_source(name, text, rows);
    if (!s.ok()) return s;
    if (name == "withheld.tsv" || name == "first.tsv") {
      auto& keys = name == "first.tsv" ? out.first : out.withheld;
      for (SourceEntry& r : rows) {
        // Without a category column the default is the file's own name.
        std::string category = r.entry.category == stem_of(name) ? "" : r.entry.category;
        keys.push_back({std::move(r.entry.root), std::move(category), std::move(r.entry.cls)});
      }
    } else {
      for (SourceEntry& r : rows) out.entries.push_back(std::move(r));
    }
  }
  return Status::Ok();
}

}  // namespace tamil::dictionary

namespace tamil::dictionary {

std::string word_class_text(const Sources& sources) {
  std::string out =
      "# Word classes of roots for the UD view: root, category, UPOS, FEATS, LEMMA.\n"
      "# Generated by build_dictionary from data/lexicon/*.tsv: do not edit.\n";
  std::set<std::string> seen;
  auto add = [&](const SourceEntry& e) {
    if (e.upos.empty() || !seen.insert(e.entry.root + '\t' + e.entry.category).second) return;
    out += e.entry.root + '\t' + e.entry.category + '\t' + e.upos + '\t' + e.feats + '\t' +
           e.lemma + '\n';
  };
  for (const SourceEntry& e : sources.entries) add(e);
  return out;
}

}  // namespace tamil::dictionary
