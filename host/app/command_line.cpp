/*
 * Turns the argument words into a CommandLine and looks at the words alone, never at whether a
 * file exists. ParseCommandLine picks the form by the first word and hands the rest to ParseBatch
 * or ParseWindow. Parsing stops at the first wrong word and returns it as kUsageError with a text
 * for the user, so callers check the command before they read a request.
 */
#include "host/app/command_line.h"

#include "host/commands/command_links.h"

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
      // An option needs a word after it, and a field already filled means it was given before: "-o
      // a.pdf -o b.pdf" is refused instead of the last one winning.
      if (i + 1 == words.size() || !request.output.empty())
        return UsageError("-o wants one output file");
      // Steps over the value, so the loop does not take it for one of the two files.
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
  // The files count by their order among themselves, wherever the options stand: "a.js -o out.pdf
  // in.pdf" gives the script a.js and the input in.pdf.
  request.script = files[0];
  request.input = files[1];
  return {Command::kBatch, {}, request};
}

// Gives 0 to 15 for a digit in either case, such as 11 for 'b', and -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The path of a local file URL as the desktop hands it ("file:///a%20b.pdf",
/// "file://localhost/..."); empty for one that names another host or does
/// not decode.
std::string PathOfFileURL(const std::string& url) {
  std::string rest = url.substr(std::string("file://").size());
  // Only the host name goes and its slash stays: "localhost/a.pdf" becomes "/a.pdf". Any other
  // host leaves a rest that does not start with a slash and is refused below.
  if (rest.starts_with("localhost/")) rest.erase(0, std::string("localhost").size());
  if (!rest.starts_with("/")) return {};
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must lie inside the text, so a URL that ends in "%" or "%2" fails here without
    // reading past the end.
    const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int low = i + 2 < rest.size() ? HexDigit(rest[i + 2]) : -1;
    // %00 is refused too, since a zero byte would cut the path short wherever it is used as a C
    // string.
    if (high < 0 || low < 0 || high * 16 + low == 0) return {};
    // "%20" gives 2 * 16 + 0 = 32, a space. Bytes above 127 are added one by one, so a UTF-8 name
    // comes out whole.
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

/// The window's words: files, or --console with a script and a file.
CommandLine ParseWindow(const std::vector<std::string>& words) {
  WindowRequest request;
  std::size_t first = 0;
  // Known only as the first word; further on it is refused as an unknown option, and so is
  // --console.
  if (!words.empty() && words[0] == "--external-window") {
    if (words.size() != 2 || words[1].starts_with("-"))
      return UsageError("--external-window wants one PDF file or its URL");
    request.externalWindow = true;
    if (words[1].starts_with("file://")) {
      const std::string path = PathOfFileURL(words[1]);
      if (path.empty()) return UsageError(words[1] + " names no local file");
      request.files.push_back(path);
    } else {
      request.files.push_back(words[1]);
    }
    CommandLine line{Command::kWindow, {}, {}};
    line.window = std::move(request);
    return line;
  }
  if (!words.empty() && words[0] == "--console") {
    // Exactly three words, so the loop below sees just the last one, starting at index 2.
    if (words.size() != 3) return UsageError("--console wants a script and a PDF file");
    request.consoleScript = words[1];
    first = 2;
  }
  for (std::size_t i = first; i < words.size(); ++i) {
    if (words[i].starts_with("-")) return UsageError("unknown option " + words[i]);
    // Links are kept apart from files. With no words at all both lists stay empty, which is still
    // a valid window request.
    if (IsCommandLink(words[i])) {
      request.links.push_back(words[i]);
    } else if (words[i].starts_with("file://")) {
      const std::string path = PathOfFileURL(words[i]);
      if (path.empty()) return UsageError(words[i] + " names no local file");
      request.files.push_back(path);
    } else {
      request.files.push_back(words[i]);
    }
  }
  CommandLine line{Command::kWindow, {}, {}};
  line.window = std::move(request);
  return line;
}

}  // namespace

// --help and --version count only when they stand alone; with more words they reach ParseWindow,
// which refuses them as unknown options.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && arguments[0] == "--help") return {Command::kHelp, {}, {}};
  if (arguments.size() == 1 && arguments[0] == "--version") return {Command::kVersion, {}, {}};
  if (!arguments.empty() && arguments[0] == "--batch")
    return ParseBatch(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  return ParseWindow(arguments);
}

// A constant text that the caller must not free. It is written by hand, so a change to the options
// above has to be made here as well.
const char* UsageText() {
  return "usage: verdant [FILE.pdf | verdant:LINK ...]\n"
         "       verdant --console SCRIPT.js FILE.pdf\n"
         "       verdant --external-window FILE.pdf|URL\n"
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
         "A verdant: link goes to the program that runs already, when one does; else it\n"
         "opens here. --external-window shows one online document as the second running\n"
         "copy, as a web browser starts it.\n"
         "Exit status: 0 done, 1 failed (one line on standard error), 2 wrong usage.\n";
}

}  // namespace verdant
