// Safe saving: the target is replaced only by a rename once every byte is
// on the disk, keeps its permissions, and is left whole by every failure,
// a kill in mid-save included.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/document/model/safe_file_write.h"
#include "host/runtime/core/host_errors.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOld = "the old file, whole";
constexpr const char* kNew = "the new file, every byte of it";

void Put(Pipeline& sink, const std::string& text) {
  sink.write(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SafeFileWriteTest : public ::testing::Test {
 protected:
  SafeFileWriteTest() : target_(files_.folder() / "target.pdf") {
    std::ofstream(target_, std::ios::binary) << kOld;
  }

  /// The names in the folder other than the target.
  std::vector<std::string> Others() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(files_.folder())) {
      if (entry.path() != target_) names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testing::SamplePdfs files_;
  fs::path target_;
};

TEST_F(SafeFileWriteTest, ReplacesTheTargetKeepingItsPermissions) {
  fs::permissions(target_, fs::perms(0640));
  WriteFileSafely(target_.string(), [](Pipeline& sink) { Put(sink, kNew); });
  EXPECT_EQ(Read(target_), kNew);
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0640));
  EXPECT_TRUE(Others().empty());

  // A new file gets what the umask leaves.
  const mode_t mask = umask(022);
  const fs::path fresh = files_.folder() / "fresh.pdf";
  WriteFileSafely(fresh.string(), [](Pipeline& sink) { Put(sink, kNew); });
  umask(mask);
  EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0644));
}

TEST_F(SafeFileWriteTest, ALinkStaysALinkToTheNewFile) {
  const fs::path link = files_.folder() / "link.pdf";
  fs::create_symlink(target_, link);
  WriteFileSafely(link.string(), [](Pipeline& sink) { Put(sink, kNew); });
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target_), kNew);
}

TEST_F(SafeFileWriteTest, FailuresLeaveTheOldFileAndNoPartialOne) {
  struct Case {
    const char* name;
    fs::path target;
    bool writerFails;
    const char* why;  // in the error, after the target's path
  };
  const Case cases[] = {
      {"writer fails halfway", target_, true, "the writer gave up"},
      {"folder missing", files_.folder() / "none" / "x.pdf", false, "No such file or directory"},
      {"file used as a folder", target_ / "x.pdf", false, "Not a directory"},
      {"unwritable folder", "/sys/verdant-x.pdf", false, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      WriteFileSafely(c.target.string(), [&](Pipeline& sink) {
        Put(sink, std::string(kNew).substr(0, 8));
        if (c.writerFails) RaiseError(kErrGeneral, c.target.string() + ": the writer gave up");
        Put(sink, kNew);
      });
      ADD_FAILURE() << "no error";
    } catch (const HostError& error) {
      EXPECT_NE(error.detail().find(c.target.string()), std::string::npos) << error.detail();
      EXPECT_NE(error.detail().find(c.why), std::string::npos) << error.detail();
    }
    EXPECT_EQ(Read(target_), kOld);
    EXPECT_TRUE(Others().empty());
  }
}

TEST_F(SafeFileWriteTest, OverTheFileSizeLimitTheWriteFailsAndSaysSo) {
  // In a child: the limit and the ignored signal must not reach the tests.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileSafely(target_.string(), [](Pipeline& sink) { Put(sink, kNew); });
    } catch (const HostError& error) {
      _exit(error.detail().find("File too large") == std::string::npos ? 2 : 0);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Read(target_), kOld);
  EXPECT_TRUE(Others().empty());
}

TEST_F(SafeFileWriteTest, AKillInMidSaveLeavesTheOldFile) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriteFileSafely(target_.string(), [](Pipeline& sink) {
      Put(sink, "half of it");
      raise(SIGKILL);
    });
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(Read(target_), kOld);
  // What the kill left is beside the target, under a name of its own.
  const std::vector<std::string> left = Others();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].starts_with(".target.pdf.")) << left[0];

  // The next save of the target removes it, and nothing that is not a
  // leftover of ours: a partial file another save still writes (it holds
  // the lock), other documents' and other names.
  const fs::path writing = files_.folder() / ".target.pdf.Live01";
  std::ofstream(writing) << "being written";
  const int held = open(writing.c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  for (const char* name : {".other.pdf.Abc123", ".target.pdf.notours", "target.pdf.Abc123"})
    std::ofstream(files_.folder() / name) << "kept";
  WriteFileSafely(target_.string(), [](Pipeline& sink) { Put(sink, kNew); });
  close(held);
  EXPECT_EQ(Read(target_), kNew);
  std::vector<std::string> kept = Others();
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{".other.pdf.Abc123", ".target.pdf.Live01",
                                            ".target.pdf.notours", "target.pdf.Abc123"}));
}

}  // namespace
}  // namespace verdant
