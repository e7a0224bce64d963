#pragma once
// The program's command line.

#include <string>
#include <vector>

namespace verdant {

enum class Command { kHelp, kVersion, kBatch, kUsageError, kWindow };

/// What `--batch SCRIPT.js IN.pdf [-o OUT.pdf] [--yes] [--password-file FILE]
/// [--dialogs ANSWERS.js]` asks for.
struct BatchRequest {
  std::string script;
  std::string input;
  std::string output;         // empty: nothing is saved
  std::string passwordFile;   // empty: the input is opened without a password
  std::string dialogsScript;  // empty: dialogs cannot open
  bool acceptAlerts = false;
};

/// What `[FILE.pdf ...]` and `--console SCRIPT.js FILE.pdf` ask for.
struct WindowRequest {
  std::vector<std::string> files;  // none: our sample document
  std::string consoleScript;       // empty: no script
};

struct CommandLine {
  Command command;
  std::string problem;  // for kUsageError
  BatchRequest batch;   // for kBatch
  /// For kWindow.
  WindowRequest window = {};
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text, one line per form.
const char* UsageText();

}  // namespace verdant
