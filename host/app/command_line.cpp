#include "command_line.h"

namespace verdant {

namespace {

CommandLine UsageError(std::string problem) {
  return {Command::kUsageError, std::move(problem), {}};
}

/// The words after --batch: two files, then -o OUT.pdf, --yes,
/// --password-file FILE and --dialogs FILE in any order.
CommandLine ParseBatch(const std::vector<std::string>& words) {
  BatchRequest request;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--yes") {
      request.acceptAlerts = true;
    } else if (words[i] == "-o") {
      if (i + 1 == words.size() || !request.output.empty())
        return UsageError("-o wants one output file");
      request.output = words[++i];
    } else if (words[i] == "--password-file") {
      if (i + 1 == words.size() || !request.passwordFile.empty())
        return UsageError("--password-file wants one file");
      request.passwordFile = words[++i];
    } else if (words[i] == "--dialogs") {
      if (i + 1 == words.size() || !request.dialogsScript.empty())
        return UsageError("--dialogs wants one script");
      request.dialogsScript = words[++i];
    } else if (words[i].starts_with("-")) {
      return UsageError("unknown option " + words[i] + " for --batch");
    } else {
      files.push_back(words[i]);
    }
  }
  if (files.size() != 2) return UsageError("--batch wants a script and a PDF file");
  request.script = files[0];
  request.input = files[1];
  return {Command::kBatch, {}, request};
}

/// The window's words: files, or --console with a script and a file.
CommandLine ParseWindow(const std::vector<std::string>& words) {
  WindowRequest request;
  std::size_t first = 0;
  if (!words.empty() && words[0] == "--console") {
    if (words.size() != 3) return UsageError("--console wants a script and a PDF file");
    request.consoleScript = words[1];
    first = 2;
  }
  for (std::size_t i = first; i < words.size(); ++i) {
    if (words[i].starts_with("-")) return UsageError("unknown option " + words[i]);
    request.files.push_back(words[i]);
  }
  CommandLine line{Command::kWindow, {}, {}};
  line.window = std::move(request);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && arguments[0] == "--help") return {Command::kHelp, {}, {}};
  if (arguments.size() == 1 && arguments[0] == "--version") return {Command::kVersion, {}, {}};
  if (!arguments.empty() && arguments[0] == "--batch")
    return ParseBatch(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  return ParseWindow(arguments);
}

const char* UsageText() {
  return "usage: verdant [FILE.pdf ...]\n"
         "       verdant --console SCRIPT.js FILE.pdf\n"
         "       verdant --batch SCRIPT.js IN.pdf [-o OUT.pdf] [--yes] [--password-file FILE]\n"
         "                       [--dialogs ANSWERS.js]\n"
         "       verdant --help | --version\n"
         "\n"
         "--batch runs the script with no display and saves only with -o (OUT.pdf may be\n"
         "IN.pdf). The old file stays whole when a save fails. Alerts go to standard\n"
         "error and are declined, --yes accepts them; saving over a signed file is one.\n"
         "--password-file gives an encrypted input's password: the file's first line.\n"
         "--dialogs answers the run's dialogs: its function answerDialog(dialog) gets\n"
         "each one as it opens (see the scripting guide); without it they cannot open.\n"
         "Exit status: 0 done, 1 failed (one line on standard error), 2 wrong usage.\n";
}

}  // namespace verdant
