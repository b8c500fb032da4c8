/*
 * Ties the shared table writer to the glyph table built at compile time. The constructor and
 * forms() use the same kGlyphForms, while the four lookups read the per-consonant maps directly.
 */
#include "tools/scriptify_writer.h"

#include "tools/glyph_forms.h"

namespace tamil::tools {

using glyph_forms::kGlyphForms;

ScriptifyWriter::ScriptifyWriter(Output& out) : TableWriter(out, kGlyphForms) {}

const FormTable& ScriptifyWriter::forms() { return kGlyphForms; }

// A code without a letter falls on row 0, which holds "?".
std::string_view ScriptifyWriter::getasyll(char code) { return glyph_forms::at(glyph_forms::kBase, code); }
std::string_view ScriptifyWriter::getpure(char code) { return glyph_forms::at(glyph_forms::kPure, code); }
std::string_view ScriptifyWriter::getusyll(char code) { return glyph_forms::at(glyph_forms::kU, code); }
std::string_view ScriptifyWriter::getuusyll(char code) { return glyph_forms::at(glyph_forms::kUu, code); }

}  // namespace tamil::tools
