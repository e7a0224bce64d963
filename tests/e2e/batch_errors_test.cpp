// verdant --batch when something is wrong: an input that is missing,
// empty, cut short, no PDF or locked, a script error, an output that cannot
// be written or that is signed. Each is one line on standard error and
// status 1, and no output is written: an old one stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/fixture_pdfs.h"
#include "tests/e2e/program_run.h"
#include "tests/support/needs/machine_needs.h"

namespace {

using verdant::e2e::ProgramRun;
using verdant::e2e::RunProgram;
using verdant::e2e::VerdantProgram;
namespace fs = std::filesystem;

constexpr const char* kOldOutput = "%PDF-1.4 an output from before, to be kept\n";
constexpr const char* kAddsAComment =
    "this.addAnnot({ type: 'Square', page: 0, rect: [20, 20, 120, 90] });";

/// A small file system of its own, where the test may mount one (as root
/// outside a container); without it the cases that need one are left out,
/// and fail under CI.
class ScratchMount {
 public:
  ScratchMount(const fs::path& at, const std::string& options) : at_(at) {
    fs::create_directories(at);
    const std::string mount =
        "mount -t tmpfs -o " + options + " verdant-test '" + at.string() + "' 2>/dev/null";
    mounted_ = std::system(mount.c_str()) == 0;
  }
  ~ScratchMount() {
    if (mounted_) std::system(("umount '" + at_.string() + "'").c_str());
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

/// Fills a file system to the last byte.
void Fill(const fs::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  for (int i = 0; i < 4096 && filler.write(block.data(), block.size()); ++i) {
  }
}

class BatchErrorsTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchErrorsTest() : BatchFolderTest("errors", 200) {}

  /// The files whose names start with a dot, left by a save, in a folder.
  static std::vector<std::string> Partials(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".")) names.push_back(name);
    }
    return names;
  }
};

TEST_F(BatchErrorsTest, EachFailureIsOneLineStatusOneAndNoOutput) {
  const std::string whole = Read("in.pdf");
  Write("empty.pdf", "");
  // Cut before its first object: nothing of it can be read (a file cut
  // later opens with what was found before the cut).
  Write("cut.pdf", whole.substr(0, 16));
  Write("words.pdf", "a letter, not a document\n");
  verdant::e2e::WriteEncryptedPdf(Path("in.pdf"), Path("locked.pdf"), "user", "owner");
  verdant::e2e::WriteSignedPdf(Path("signed.pdf"));
  Write("wrong.txt", "guess\n");
  Write("bad.js", "var a = 1;\nnoSuchFunction();\n");
  ScratchMount full(folder_ / "full", "size=16k");
  if (full.mounted()) {
    std::ofstream(folder_ / "full" / "out.pdf") << kOldOutput;
    Fill(folder_ / "full");
  }
  ScratchMount readOnly(folder_ / "ro", "ro,size=16k");

  enum Mount { kNoMount, kFull, kReadOnly };
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> more;  // after the script and the input
    std::string output;             // checked: absent, or kOldOutput when it was there
    std::vector<std::string> why;   // in the one line
    Mount mount = kNoMount;
    int fileSizeBlocks = 0;   // the shell's limit on the size of a written file
    std::string script = {};  // empty: one that adds a comment
  };
  const std::string out = Path("out.pdf");
  const std::string signedFile = Path("signed.pdf");
  const Case cases[] = {
      {"missing input", Path("none.pdf"), {"-o", out}, out, {Path("none.pdf"), "No such file"}},
      {"empty input", Path("empty.pdf"), {"-o", out}, out, {Path("empty.pdf"), "is empty"}},
      {"truncated input", Path("cut.pdf"), {"-o", out}, out, {Path("cut.pdf"), "cut short"}},
      {"no PDF", Path("words.pdf"), {"-o", out}, out, {Path("words.pdf"), "not a PDF file"}},
      {"no password",
       Path("locked.pdf"),
       {"-o", out},
       out,
       {Path("locked.pdf"), "needs a password"}},
      {"wrong password",
       Path("locked.pdf"),
       {"--password-file", Path("wrong.txt"), "-o", out},
       out,
       {Path("locked.pdf"), "password is wrong"}},
      {"unreadable password file",
       Path("locked.pdf"),
       {"--password-file", Path("none.txt"), "-o", out},
       out,
       {Path("none.txt")}},
      {"script error",
       Path("in.pdf"),
       {"-o", out},
       out,
       {Path("bad.js") + ":2:", "ReferenceError"},
       kNoMount,
       0,
       Path("bad.js")},
      {"file used as a folder",
       Path("in.pdf"),
       {"-o", Path("in.pdf/out.pdf")},
       Path("in.pdf/out.pdf"),
       {Path("in.pdf/out.pdf"), "Not a directory"}},
      {"folder of the system",
       Path("in.pdf"),
       {"-o", "/sys/verdant-out.pdf"},
       "/sys/verdant-out.pdf",
       {"/sys/verdant-out.pdf", "Permission denied"}},
      {"read-only folder",
       Path("in.pdf"),
       {"-o", Path("ro/out.pdf")},
       Path("ro/out.pdf"),
       {Path("ro/out.pdf"), "Read-only file system"},
       kReadOnly},
      {"full disk",
       Path("in.pdf"),
       {"-o", Path("full/out.pdf")},
       Path("full/out.pdf"),
       {Path("full/out.pdf"), "No space left on device"},
       kFull},
      {"file size limit", Path("in.pdf"), {"-o", out}, out, {out, "File too large"}, kNoMount, 1},
      // Appending to a signed input breaks nothing; replacing another signed file does.
      {"signed output declined",
       Path("in.pdf"),
       {"-o", signedFile},
       signedFile,
       {signedFile, "digitally signed", "Declined (--yes accepts)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.mount == kFull && !full.mounted()) || (c.mount == kReadOnly && !readOnly.mounted())) {
      verdant::testing::LeaveOutCase(
          std::string("no small file system could be mounted (as root ") +
          "outside a container) for the case: " + c.name);
      continue;
    }
    const bool fullDiskCase = c.mount == kFull;
    const bool hadOld = c.output == out || fullDiskCase || c.output == signedFile;
    const std::string before = c.output == signedFile ? Read("signed.pdf") : kOldOutput;
    if (c.output == out) Write("out.pdf", kOldOutput);

    const std::string script = c.script.empty() ? Write("script.js", kAddsAComment) : c.script;
    std::vector<std::string> args = {"--batch", script, c.input};
    args.insert(args.end(), c.more.begin(), c.more.end());
    ProgramRun run;
    if (c.fileSizeBlocks > 0) {
      args.insert(args.begin(),
                  {"-c", "ulimit -f " + std::to_string(c.fileSizeBlocks) + "; exec \"$0\" \"$@\"",
                   VerdantProgram().string()});
      run = RunProgram("/bin/sh", args);
    } else {
      run = RunProgram(VerdantProgram(), args);
    }

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    for (const std::string& part : c.why)
      EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    std::error_code error;
    if (hadOld) {
      std::ifstream kept(c.output, std::ios::binary);
      const std::string now((std::istreambuf_iterator<char>(kept)), {});
      EXPECT_EQ(now, before) << "the old output changed";
    } else {
      EXPECT_FALSE(fs::exists(c.output, error)) << c.output;
    }
    EXPECT_TRUE(Partials(fs::path(c.output).parent_path()).empty());
  }
}

}  // namespace
