#pragma once
// The program's command line.

#include <string>
#include <vector>

namespace verdant {

enum class Command { kHelp, kVersion, kUsageError };

struct CommandLine {
  Command command;
  std::string problem;  // for kUsageError
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text, one line per form.
const char* UsageText();

}  // namespace verdant
