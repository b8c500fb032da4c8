// tamil-spell: the Tamil spell checker for editors and linters.
#include <string>
#include <vector>

#include "spell/command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tamil::spell::run_spell_command("tamil-spell", args);
}
