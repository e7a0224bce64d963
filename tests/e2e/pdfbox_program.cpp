/*
 * Runs PDFBox through the shell for tests that bring their own small Java program. A caller first
 * asks what is missing, then compiles the source into a folder, and then runs the class with a
 * command line whose class path includes that same folder.
 */
#include "tests/e2e/pdfbox_program.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace verdant::e2e {
namespace {

constexpr const char* kPdfBoxJar = "/usr/share/java/pdfbox2.jar";
constexpr const char* kClassPath =
    "/usr/share/java/pdfbox2.jar:/usr/share/java/fontbox2.jar:/usr/share/java/commons-logging.jar";

bool Runs(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Reports the first thing missing with the package that brings it; an empty result means that
// nothing is.
PdfBoxNeed PdfBoxMissing() {
  if (!Runs("command -v java >/dev/null 2>&1 && command -v javac >/dev/null 2>&1"))
    return {"java and javac", "default-jdk-headless"};
  if (!std::filesystem::exists(kPdfBoxJar))
    return {std::string("PDFBox (") + kPdfBoxJar + ")", "libpdfbox2-java"};
  return {};
}

bool CompilePdfBox(const std::string& source, const std::filesystem::path& folder,
                   std::string& errors) {
  const std::filesystem::path messages = folder / "javac.txt";
  const bool compiled = Runs(std::string("javac -cp ") + kClassPath + " -d " + folder.string() +
                             " " + source + " 2>" + messages.string());
  // Read on success too, so `errors` may hold warnings although the result is true.
  std::ifstream in(messages);
  std::ostringstream text;
  text << in.rdbuf();
  errors = text.str();
  return compiled;
}

std::string PdfBoxCommand(const std::filesystem::path& folder, const std::string& name) {
  // PDFBox would otherwise keep its font cache in the user's home folder.
  return "java -Dpdfbox.fontcache=" + folder.string() + " -cp " + kClassPath + ":" +
         folder.string() + " " + name;
}

}  // namespace verdant::e2e
