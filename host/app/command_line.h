#pragma once
// The program's command line.

#include <string>
#include <vector>

namespace verdant {

enum class Command { kHelp, kVersion, kBatch, kUsageError };

/// What `--batch SCRIPT.js IN.pdf [-o OUT.pdf] [--yes] [--password-file FILE]`
/// asks for.
struct BatchRequest {
  std::string script;
  std::string input;
  std::string output;        // empty: nothing is saved
  std::string passwordFile;  // empty: the input is opened without a password
  bool acceptAlerts = false;
};

struct CommandLine {
  Command command;
  std::string problem;  // for kUsageError
  BatchRequest batch;   // for kBatch
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text, one line per form.
const char* UsageText();

}  // namespace verdant
