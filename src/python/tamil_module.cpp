// The Python module `tamil`: the analyser with its UD view, and the spell
// checker, over one dictionary.
//
//   import tamil
//   a = tamil.Analyser()                 # dictionary=None, rules="extended"
//   a.analyse("kaN colliviTTeen")        # the fields of `tamil analyse --format jsonl`
//   a.check("kaN"), a.suggest("kaNN")
//
// Text is given as str or bytes. Bytes that are not UTF-8 never raise: in
// results each such byte is the character U+0080..U+00FF, as in jsonl.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analyser/analyser.h"
#include "analyser/lexicon/dictionary.h"
#include "base/data_files.h"
#include "base/files.h"
#include "base/utf8.h"
#include "script/thamizh.h"
#include "spell/checker.h"
#include "spell/suggest.h"
#include "spell/words.h"
#include "ud/ud.h"

namespace py = pybind11;

namespace tamil::python {
namespace {

// Bytes of a str (its UTF-8, lone surrogates back to the bytes they stand
// for) or of a bytes object.
std::string bytes_of(const py::handle& text) {
  if (py::isinstance<py::bytes>(text)) return std::string(py::reinterpret_borrow<py::bytes>(text));
  if (!py::isinstance<py::str>(text)) throw py::type_error("expected str or bytes");
  PyObject* b = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
  if (b == nullptr) throw py::error_already_set();
  return std::string(py::reinterpret_steal<py::bytes>(b));
}

// A str of `s`: valid UTF-8 as it is, any other byte as U+0080..U+00FF.
py::str str_of(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    utf8::CodePoint cp = utf8::decode(s, i);
    if (cp.valid) {
      out.append(s.substr(i, cp.len));
      i += cp.len;
      continue;
    }
    const auto c = static_cast<unsigned char>(s[i++]);
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return py::str(out);
}

std::string shipped_dictionary() {
  std::string path = base::find_data_file("words.dat");
  if (base::is_regular_file(path)) return path;
  return TAMIL_SOURCE_DATA "/words.dat";
}

class PyAnalyser {
 public:
  PyAnalyser(std::optional<std::string> dictionary, const std::string& rules,
             const std::string& script)
      : store_(kAnalysisRecordKinds) {
    std::optional<RuleSet> set = parse_rule_set(rules);
    if (!set) throw py::value_error("rules: 'original' or 'extended', not '" + rules + "'");
    if (script != "roman" && script != "tamil")
      throw py::value_error("script: 'roman' or 'tamil', not '" + script + "'");
    tamil_script_ = script == "tamil";
    const std::string path = dictionary ? *dictionary : shipped_dictionary();
    std::string warning;
    if (Status s = load_dictionary(path, store_, &warning); !s.ok())
      throw std::runtime_error(s.message());
    std::string classes_path = "wordclass.dat", error;
    if (std::size_t slash = path.rfind('/'); slash != std::string::npos)
      classes_path = path.substr(0, slash + 1) + classes_path;
    classes_ = ud::WordClasses::load(classes_path, error);
    if (!classes_) throw std::runtime_error(error);
    analyser_ = std::make_unique<Analyser>(make_analyser(store_.lexicon, *set));
    analyser_->set_memo_capacity(Analyser::kDefaultMemo);
    view_ = std::make_unique<ud::View>(store_.lexicon, *classes_,
                                       tamil_script_ ? ud::Script::kTamil : ud::Script::kRoman);
    checker_ = std::make_unique<spell::Checker>(store_.lexicon, *set);
    suggester_ = std::make_unique<spell::Suggester>(*checker_, nullptr);
  }

  // {"line": ..., "analyses": [{"token", "tag", "root", "tags", "upos",
  // "feats", "lemma"[, "guessed"]}, ...]}
  py::dict analyse(const py::handle& line) {
    const std::string text = bytes_of(line);
    const ud::Sentence s = view_->analyse_line(*analyser_, text);
    py::list analyses;
    for (const ud::Word& w : s.words) {
      auto shown = [&](std::string_view x) {
        return tamil_script_ && !w.foreign ? str_of(ud::to_tamil(x)) : str_of(x);
      };
      py::dict d;
      d["token"] = str_of(w.form);
      d["tag"] = str_of(primary_tag(w.analysis));
      d["root"] = shown(root_of(w.analysis));
      py::list tags;
      for (const std::string& t : further_tags(w.analysis)) tags.append(str_of(t));
      d["tags"] = tags;
      d["upos"] = str_of(w.upos);
      d["feats"] = str_of(w.feats);
      d["lemma"] = shown(w.lemma);
      if (w.guessed) d["guessed"] = true;
      analyses.append(d);
    }
    py::dict out;
    out["line"] = str_of(text);
    out["analyses"] = analyses;
    return out;
  }

  // True when the analyser accounts for the word (romanized or Tamil).
  bool check(const py::handle& word) {
    const std::string text = bytes_of(word);
    return checker_->correct(text, kind_of(text));
  }

  // Up to `max` corrections, best first, in the script of the word.
  py::list suggest(const py::handle& word, std::size_t max) {
    const std::string text = bytes_of(word);
    const spell::WordKind kind = kind_of(text);
    py::list out;
    for (const spell::Suggestion& s :
         suggester_->suggest(spell::analyser_form(text, kind), max))
      out.append(str_of(spell::in_script(s.word, kind)));
    return out;
  }

 private:
  static spell::WordKind kind_of(std::string_view text) {
    return has_tamil(text) ? spell::WordKind::kTamil : spell::WordKind::kRoman;
  }

  RecordStore store_;
  bool tamil_script_ = false;
  std::optional<ud::WordClasses> classes_;
  std::unique_ptr<Analyser> analyser_;
  std::unique_ptr<ud::View> view_;
  std::unique_ptr<spell::Checker> checker_;
  std::unique_ptr<spell::Suggester> suggester_;
};

}  // namespace
}  // namespace tamil::python

PYBIND11_MODULE(tamil, m) {
  using tamil::python::PyAnalyser;
  m.doc() = "Tamil morphological analysis, UD view and spell checking";
  py::class_<PyAnalyser>(m, "Analyser")
      .def(py::init<std::optional<std::string>, const std::string&, const std::string&>(),
           py::arg("dictionary") = py::none(), py::arg("rules") = "extended",
           py::arg("script") = "roman",
           "Loads the dictionary (None: the shipped one) for the rule set "
           "'extended' or 'original'; script 'roman' or 'tamil' for the results.")
      .def("analyse", &PyAnalyser::analyse, py::arg("line"),
           "The fields of `tamil analyse --format jsonl` for one line, as a dict.")
      .def("check", &PyAnalyser::check, py::arg("word"),
           "True when the analyser accounts for the word.")
      .def("suggest", &PyAnalyser::suggest, py::arg("word"), py::arg("max") = 10,
           "Corrections for a word, best first.");
}
