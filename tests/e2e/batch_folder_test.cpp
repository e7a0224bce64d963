/*
 * Sets up a scratch folder with a generated two-page input, runs the program over files in it and
 * deletes it afterwards. The constructor writes a loose PDF and has qpdf rebuild it as in.pdf.
 * Batch stores its script through Write, so a later call replaces the earlier script.
 */
#include "tests/e2e/batch_folder_test.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace verdant::e2e {

namespace fs = std::filesystem;

// The process id keeps test programs running at the same time out of each other's folders.
BatchFolderTest::BatchFolderTest(const std::string& tag, int pageSide)
    : folder_(fs::temp_directory_path() / ("verdant-" + tag + "-" + std::to_string(getpid()))) {
  fs::create_directories(folder_);
  // Two pages, written loosely; qpdf makes a proper file of it.
  const std::string box =
      "/MediaBox [0 0 " + std::to_string(pageSide) + " " + std::to_string(pageSide) + "]";
  Write("loose.pdf",
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R " +
            box +
            " >> endobj\n"
            "4 0 obj << /Type /Page /Parent 2 0 R " +
            box +
            " >> endobj\n"
            "trailer << /Size 5 /Root 1 0 R >>\n%%EOF\n");
  const std::string make = "qpdf " + Path("loose.pdf") + " " + Path("in.pdf") + " 2>/dev/null";
  const int status = std::system(make.c_str());
  // qpdf exits with 3 for mere warnings, as for this file without a cross-reference table; 2 means
  // errors.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "qpdf made no input";
}

BatchFolderTest::~BatchFolderTest() {
  // A program the test started may still be writing its last files here as it
  // ends: try again for a while rather than end the whole test program.
  for (int attempt = 0; attempt < 50; ++attempt) {
    // The error_code overloads don't throw on file system errors; an exception leaving a
    // destructor would end the program.
    std::error_code error;
    fs::remove_all(folder_, error);
    if (!error || !fs::exists(folder_, error)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ADD_FAILURE() << "cannot remove " << folder_;
}

std::string BatchFolderTest::Write(const std::string& name, const std::string& text) {
  // The temporary stream closes with this statement, so the text is written out before a caller
  // passes the path on.
  std::ofstream(folder_ / name, std::ios::binary) << text;
  return Path(name);
}

std::string BatchFolderTest::Path(const std::string& name) const {
  return (folder_ / name).string();
}

// A missing file reads as an empty string, just like an empty one.
std::string BatchFolderTest::Read(const std::string& name) const {
  std::ifstream in(folder_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun BatchFolderTest::Batch(const std::string& script, const std::string& input,
                                  std::vector<std::string> more) {
  std::vector<std::string> args = {"--batch", Write("script.js", script), Path(input)};
  args.insert(args.end(), more.begin(), more.end());
  return RunProgram(VerdantProgram(), args);
}

}  // namespace verdant::e2e
