/*
 * Turns a program's arguments into options and operands, checks them against a table, and prints
 * help, version and usage errors. The parser copies the arguments and hands them out one item per
 * call, remembering between calls which argument it is in and how far into a group of short
 * options. A driver loop pulls those items, stops at the first error, passes options to the
 * program's handler and collects operands. Help and version are answered only once the whole line
 * has parsed.
 */
#include "base/options.h"

#include <algorithm>

namespace tamil::base {

OptionParser::OptionParser(std::span<const Option> table, int argc, const char* const* argv)
    : table_(table) {
  for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
}

OptionParser::OptionParser(std::span<const Option> table, std::vector<std::string> args)
    : table_(table), args_(std::move(args)) {}

// The cast keeps a byte above 127 from turning negative where char is signed, so it compares with
// ids in 0 to 255.
const Option* OptionParser::find_short(char c) const {
  for (const Option& o : table_)
    if (o.id == static_cast<unsigned char>(c) && o.id < 256) return &o;
  return nullptr;
}

// Names must match in full; abbreviations are not accepted. Skipping rows without a long name
// keeps "--=x", whose name part is empty, from matching a short-only option.
const Option* OptionParser::find_long(std::string_view name) const {
  for (const Option& o : table_)
    if (!o.name.empty() && o.name == name) return &o;
  return nullptr;
}

std::optional<Parsed> OptionParser::next() {
  using Kind = Parsed::Kind;
  if (index_ >= args_.size()) return std::nullopt;
  const std::string& arg = args_[index_];
  if (in_group_ == 0) {
    // An empty argument does not start with '-', so it is an operand too.
    if (options_done_ || arg == "-" || !arg.starts_with('-')) {
      ++index_;
      return Parsed{Kind::kOperand, 0, arg};
    }
    if (arg == "--") {
      options_done_ = true;
      ++index_;
      // Recurses at most once: options_done_ is now set, so a second "--" comes back as an
      // operand.
      return next();
    }
    if (arg.starts_with("--")) {
      ++index_;
      const std::size_t eq = arg.find('=');
      // For "--format=X" eq is 8, so 6 characters are taken, "format"; without '=' the count is
      // npos, which takes the rest.
      const std::string_view name = std::string_view(arg).substr(2, eq == std::string::npos ? eq : eq - 2);
      const Option* o = find_long(name);
      if (o == nullptr) return Parsed{Kind::kError, 0, "unknown option '--" + std::string(name) + "'"};
      if (o->argument.empty()) {
        if (eq != std::string::npos)
          return Parsed{Kind::kError, 0, "option '--" + std::string(name) + "' takes no argument"};
        return Parsed{Kind::kOption, o->id, ""};
      }
      // Only the first '=' splits, and "--format=" counts as given, with an empty value.
      if (eq != std::string::npos) return Parsed{Kind::kOption, o->id, arg.substr(eq + 1)};
      if (index_ >= args_.size())
        return Parsed{Kind::kError, 0, "option '--" + std::string(name) + "' needs an argument"};
      // The next argument is taken whatever it looks like, so "--format --help" yields the value
      // "--help".
      return Parsed{Kind::kOption, o->id, args_[index_++]};
    }
    // Position 1 skips the dash and exists, because a lone "-" was returned as an operand above.
    in_group_ = 1;
  }
  // Inside a group of short options "-abc".
  const char c = arg[in_group_++];
  const bool last = in_group_ >= arg.size();
  const Option* o = find_short(c);
  // The rest of the group is dropped with the unknown letter; the next call starts at the
  // following argument.
  if (o == nullptr) {
    in_group_ = 0;
    ++index_;
    return Parsed{Kind::kError, 0, std::string("unknown option '-") + c + "'"};
  }
  // Unless this was the last letter, index_ stays put and the next call resumes in the same
  // argument.
  if (o->argument.empty()) {
    if (last) {
      in_group_ = 0;
      ++index_;
    }
    return Parsed{Kind::kOption, o->id, ""};
  }
  std::string value;
  // Saved before the reset, since the rest of the group is the value: "-fX" gives at = 2 and "X".
  const std::size_t at = in_group_;
  in_group_ = 0;
  ++index_;
  if (!last) {
    value = arg.substr(at);
  } else if (index_ < args_.size()) {
    value = args_[index_++];
  } else {
    return Parsed{Kind::kError, 0, std::string("option '-") + c + "' needs an argument"};
  }
  return Parsed{Kind::kOption, o->id, std::move(value)};
}

// Takes two passes, because the column of the help texts depends on the widest head. With "  -h,
// --help" (12) and "      --version" (15), the heads are padded with 5 and 2 spaces, so both texts
// start after 17 characters.
std::string option_help(std::span<const Option> table) {
  std::vector<std::string> heads;
  std::size_t width = 0;
  for (const Option& o : table) {
    std::string h = "  ";
    if (o.id < 256) {
      h += '-';
      h += static_cast<char>(o.id);
      if (!o.name.empty()) h += ", ";
    } else {
      // Four blanks stand in for "-x, ", so long names line up.
      h += "    ";
    }
    if (!o.name.empty()) h.append("--").append(o.name);
    if (!o.argument.empty()) h.append(o.name.empty() ? " " : "=").append(o.argument);
    width = std::max(width, h.size());
    heads.push_back(std::move(h));
  }
  std::string out;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    out += heads[i];
    out.append(width + 2 - heads[i].size(), ' ');
    out.append(table[i].help).push_back('\n');
  }
  return out;
}

std::string_view version() { return TAMIL_VERSION; }

void print_version(std::string_view program) {
  std::string line(program);
  line.append(" (Tamil toolkit) ").append(version()).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stdout);
}

// The synopsis must bring its own line feed, or the "Try" text would run on behind it.
int usage_error(std::string_view program, std::string_view message, std::string_view synopsis) {
  std::string m(program);
  m.append(": ").append(message).append("\n").append(synopsis);
  m.append("Try '").append(program).append(" --help'.\n");
  std::fwrite(m.data(), 1, m.size(), stderr);
  return 2;
}

std::string help_text(const Usage& usage, std::span<const Option> table) {
  std::string text(usage.synopsis);
  if (!usage.description.empty()) text.append("\n").append(usage.description);
  text.append("\noptions:\n").append(option_help(table));
  if (!usage.epilogue.empty()) text.append("\n").append(usage.epilogue);
  return text;
}

namespace {

std::optional<int> parse(const Usage& usage, std::span<const Option> table, OptionParser& parser,
                         std::vector<std::string>& operands, const OptionHandler& on_option) {
  bool help = false, show_version = false;
  // The caller's vector may already hold entries; only those added here count towards the limits.
  const std::size_t before = operands.size();
  while (std::optional<Parsed> a = parser.next()) {
    switch (a->kind) {
      case Parsed::Kind::kOperand:
        if (operands.size() - before == usage.max_operands)
          return usage_error(usage.program, "unexpected argument '" + a->value + "'",
                             usage.synopsis);
        operands.push_back(std::move(a->value));
        break;
      case Parsed::Kind::kError:
        return usage_error(usage.program, a->value, usage.synopsis);
      case Parsed::Kind::kOption:
        // Only noted here, so an error later on the line still wins: "--help --bogus" returns 2.
        // The handler never sees these two ids.
        if (a->id == kHelpOption.id) {
          help = true;
        } else if (a->id == kVersionId) {
          show_version = true;
        } else if (!on_option) {
          return usage_error(usage.program, "unknown option", usage.synopsis);
        } else if (std::optional<std::string> refused = on_option(a->id, a->value)) {
          return usage_error(usage.program, *refused, usage.synopsis);
        }
        break;
    }
  }
  // Comes before the minimum check, so "--help" works without the required operands; help wins if
  // both were asked for.
  if (help || show_version) {
    if (help) {
      const std::string text = help_text(usage, table);
      std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
      print_version(usage.program);
    }
    // A failed flush turns into exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (operands.size() - before < usage.min_operands)
    return usage_error(usage.program, "missing argument", usage.synopsis);
  return std::nullopt;
}

}  // namespace

std::optional<int> parse_command_line(const Usage& usage, std::span<const Option> table, int argc,
                                      const char* const* argv, std::vector<std::string>& operands,
                                      const OptionHandler& on_option) {
  OptionParser parser(table, argc, argv);
  return parse(usage, table, parser, operands, on_option);
}

std::optional<int> parse_command_line(const Usage& usage, std::span<const Option> table,
                                      std::vector<std::string> args,
                                      std::vector<std::string>& operands,
                                      const OptionHandler& on_option) {
  OptionParser parser(table, std::move(args));
  return parse(usage, table, parser, operands, on_option);
}

}  // namespace tamil::base
