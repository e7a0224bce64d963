#include "command_line.h"

namespace verdant {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && arguments[0] == "--help") return {Command::kHelp, {}};
  if (arguments.size() == 1 && arguments[0] == "--version") return {Command::kVersion, {}};
  // The window and batch runs come with later features.
  if (arguments.empty()) return {Command::kUsageError, "the viewer window is not available yet"};
  return {Command::kUsageError, "unsupported arguments"};
}

const char* UsageText() {
  return "usage: verdant [FILE.pdf ...]\n"
         "       verdant --console SCRIPT.js FILE.pdf\n"
         "       verdant --batch SCRIPT.js IN.pdf [-o OUT.pdf] [--yes]\n"
         "       verdant --help | --version\n";
}

}  // namespace verdant
