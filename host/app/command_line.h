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

/// What `[FILE.pdf | verdant:LINK ...]`, `--console SCRIPT.js FILE.pdf` and
/// `--external-window FILE.pdf|URL` ask for.
struct WindowRequest {
  std::vector<std::string> files;  // none (and no link): our sample document
  std::vector<std::string> links;  // "verdant:" links, opened once the windows show
  std::string consoleScript;       // empty: no script
  bool externalWindow = false;     // the second running copy, for files[0]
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
