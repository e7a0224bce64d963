// A batch run killed while it saves a file of many comments over itself
// leaves the old file whole, byte for byte; a run that finished leaves the
// new one whole, with its one more comment, readable by qpdf.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kComments = 10000;
constexpr int kKills = 20;

constexpr const char* kMakesMany =
    "for (var i = 0; i < COUNT; i++)\n"
    "  this.addAnnot({ type: 'Square', page: i % 2, rect: [i % 150, i % 170, i % 150 + 20,\n"
    "                  i % 170 + 20], strokeColor: ['RGB', 1, 0, 0], contents: 'c ' + i });\n";
constexpr const char* kAddsOne =
    "this.addAnnot({ type: 'Circle', page: 0, rect: [10, 10, 60, 60],\n"
    "                strokeColor: ['RGB', 0, 0, 1] });\n";

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The comments of the file that are no pop-ups, as qpdf reads them.
int Comments(const fs::path& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  int count = 0;
  for (QPDFObjectHandle page : pdf.getAllPages()) {
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (!annots.isArray()) continue;
    for (QPDFObjectHandle annot : annots.aitems())
      if (!annot.getKey("/Subtype").isNameAndEquals("/Popup")) ++count;
  }
  return count;
}

/// The files a save writes beside `target` before its rename.
std::vector<fs::path> SaveFiles(const fs::path& target) {
  const std::string prefix = "." + target.filename().string() + ".";
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(target.parent_path()))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

class BatchSaveKillTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchSaveKillTest() : BatchFolderTest("save-kill", 200) {}

  /// Starts `verdant --batch SCRIPT FILE -o FILE`; answers its process.
  pid_t StartSaveOverItself(const std::string& script, const std::string& file) {
    std::vector<std::string> args{verdant::e2e::VerdantProgram().string(),
                                  "--batch",
                                  Path(script),
                                  Path(file),
                                  "-o",
                                  Path(file)};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
  }
};

TEST_F(BatchSaveKillTest, AKillDuringTheSaveKeepsTheOldFileWhole) {
  Write("many.js", "var COUNT = " + std::to_string(kComments) + ";\n" + kMakesMany);
  const auto made = Batch(Read("many.js"), "in.pdf", {"-o", Path("doc.pdf")});
  ASSERT_EQ(made.status, 0) << made.err;
  Write("one.js", kAddsOne);
  const fs::path doc = Path("doc.pdf");
  int comments = Comments(doc);
  ASSERT_EQ(comments, kComments);

  int killed = 0;
  int finished = 0;
  // The kills fall at growing offsets after the save's new file appears,
  // spread over how long that file lives in the first save (left alone), so
  // that they meet the save while the old bytes are copied, at the flush and
  // around the rename, and some come after it.
  std::chrono::steady_clock::duration saveTime{};
  for (int attempt = -1; attempt < kKills; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    // What an earlier kill left would look like a save under way.
    for (const fs::path& left : SaveFiles(doc)) fs::remove(left);
    const std::string old = Bytes(doc);
    const pid_t child = StartSaveOverItself("one.js", "doc.pdf");
    ASSERT_GT(child, 0);
    int status = 0;
    bool ended = false;
    while (SaveFiles(doc).empty()) {
      if (waitpid(child, &status, WNOHANG) == child) {
        ended = true;
        break;
      }
      std::this_thread::yield();
    }
    const auto saving = std::chrono::steady_clock::now();
    if (!ended && attempt < 0) {
      // The save runs until its new file takes the old one's name.
      while (!SaveFiles(doc).empty()) std::this_thread::yield();
      saveTime = std::chrono::steady_clock::now() - saving;
      ASSERT_EQ(waitpid(child, &status, 0), child);
    } else if (!ended) {
      std::this_thread::sleep_for(saveTime * 6 / 5 * attempt / (kKills - 1));
      kill(child, SIGKILL);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    const bool signalled = WIFSIGNALED(status);
    if (!signalled) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string now = Bytes(doc);
    if (now == old) {
      EXPECT_TRUE(signalled) << "a finished save left the file as it was";
      ++killed;
      continue;
    }
    // The save got as far as its rename: the new file is whole.
    ++finished;
    EXPECT_EQ(now.compare(0, old.size(), old), 0) << "the update goes after the old bytes";
    EXPECT_EQ(std::system(("qpdf --check " + doc.string() + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(Comments(doc), ++comments);
  }
  EXPECT_GT(killed, 0) << "no kill met a save";
  std::cout << killed << " runs killed during their save, " << finished - 1
            << " finished before their kill\n";
}

}  // namespace
