// The synchronizer's content as the host file system "CSynchronizerFileSys",
// opened with the host's own file calls: reading a resource's content,
// writing a new one that closing installs whole and reports for upload, and
// the failures that install and report nothing. The real synchronizer keeps
// the catalogue (a resource manager starts it).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "sync/filesys/resource_content_file.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_database.h"
#include "sync/wire/sync_folder.h"
#include "tests/support/live_host.h"
#include "verd_files.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

const VerdSupportTable& Support() { return *gHost.support.table; }
SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }
const void* IdSpec(std::int32_t id) {
  return reinterpret_cast<const void*>(static_cast<std::intptr_t>(id));
}

class SynchronizerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    home_ = fs::temp_directory_path() / ("sync-fs-" + std::to_string(getpid()));
    fs::remove_all(home_);
    setenv("XDG_DATA_HOME", home_.c_str(), 1);
    setenv("KORVO_IDLE_SECONDS", "2", 1);
    manager_ = std::make_unique<CResourceManager>();
    ASSERT_TRUE(manager_->EnsureConnected()) << "the synchronizer did not start";
    root_ = manager_->CreateRootResource("urn://vidadi.example/test/");
    fs_ = Support().FileSystemByName(Atom("CSynchronizerFileSys"));
    ASSERT_NE(fs_, nullptr) << "init registers the synchronizer's file system";
  }
  void TearDown() override {
    manager_.reset();
    pid_t pid = -1;
    std::ifstream(SynchronizerLockPath()) >> pid;
    if (pid > 0) {
      const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
      kill(pid, SIGTERM);
      if (process >= 0) {
        pollfd gone{process, POLLIN, 0};
        poll(&gone, 1, 10000);
        close(process);
      }
    }
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  std::int32_t Resource(const std::string& url) {
    return manager_->AddResource(root_, url, 0, 0);  // suspended: never fetched
  }
  SXPath Path(std::int32_t id) {
    return Support().MakePath(fs_, Atom("ResourceID"), IdSpec(id), nullptr);
  }
  /// Opens, writes `text` at the end and closes: the first error code, 0
  /// when stored.
  std::int32_t Write(std::int32_t id, std::uint16_t mode, const std::string& text) {
    SXPath path = Path(id);
    SXFile file = nullptr;
    const std::int32_t opened = Support().OpenFile(fs_, path, mode, &file);
    Support().ReleasePath(fs_, path);
    if (opened != 0) return FileErrorCode(opened);
    std::int32_t code = CatchHostError([&] {
      Support().SetFilePos(file, Support().GetFileEOF(file));
      Support().WriteFileBytes(file, text.data(), text.size());
    });
    const std::int32_t closed = CatchHostError([&] { Support().CloseFile(file); });
    return code != 0 ? code : closed;
  }
  std::string Read(std::int32_t id) {
    SXPath path = Path(id);
    SXFile file = nullptr;
    const std::int32_t opened = Support().OpenFile(fs_, path, kFileModeRead, &file);
    Support().ReleasePath(fs_, path);
    if (opened != 0) return "<not opened: " + std::to_string(opened) + ">";
    std::string bytes;
    char block[4096];
    for (std::size_t got; (got = Support().ReadFileBytes(file, block, sizeof block)) > 0;)
      bytes.append(block, got);
    Support().CloseFile(file);
    return bytes;
  }
  static std::string Stored(std::int32_t id) {
    return ResourceContentLock(static_cast<std::uint32_t>(id)).ReadAll();
  }

  fs::path home_;
  std::unique_ptr<CResourceManager> manager_;
  std::int32_t root_ = -1;
  SXFileSys fs_ = nullptr;
  std::vector<std::pair<std::int32_t, std::int32_t>> told_;  // (id, state) reported for upload
  ScopedContentStored listen_{
      [this](std::int32_t id, std::int32_t state) { told_.emplace_back(id, state); }};
};

TEST_F(SynchronizerFiles, WrittenContentIsInstalledWholeReadBackAndReported) {
  const std::int32_t id = Resource("http://127.0.0.1:1/review.xml");
  // Nothing downloaded yet: reading is a failure, never an empty file.
  EXPECT_EQ(Read(id), "<not opened: " + std::to_string(kFileErrNotFound) + ">");

  // Created (mode 6): installed when closed, then "SetState" 1 and a sync of it alone.
  ASSERT_EQ(Write(id, kFileModeWrite | kFileModeCreate, "<rss>first</rss>"), 0);
  EXPECT_EQ(Stored(id), "<rss>first</rss>");
  EXPECT_EQ(Read(id), "<rss>first</rss>");
  // Changed (write bit alone): it starts from the content there is; state 3.
  ASSERT_EQ(Write(id, kFileModeWrite, "<more/>"), 0);
  EXPECT_EQ(Read(id), "<rss>first</rss><more/>");
  // Reading reports nothing.
  EXPECT_EQ(told_, (std::vector<std::pair<std::int32_t, std::int32_t>>{{id, 1}, {id, 3}}));
}

TEST_F(SynchronizerFiles, AnOpenFileLeavesTheCatalogueUnlocked) {
  const std::int32_t id = Resource("http://127.0.0.1:1/locked.xml");
  ASSERT_EQ(Write(id, kFileModeWrite | kFileModeCreate, "bytes"), 0);
  SXPath path = Path(id);
  SXFile reading = nullptr, writing = nullptr;
  ASSERT_EQ(Support().OpenFile(fs_, path, kFileModeRead, &reading), 0);
  ASSERT_EQ(Support().OpenFile(fs_, path, kFileModeWrite, &writing), 0);
  // The synchronizer could take its write lock now: the open files hold none.
  auto db = OpenSynchronizerDatabase(500);
  EXPECT_NO_THROW(db->SetAutoCommit(false));
  db->Commit();
  Support().CloseFile(writing);
  Support().CloseFile(reading);
  Support().ReleasePath(fs_, path);
}

TEST_F(SynchronizerFiles, AFailedWriteIsNeitherInstalledNorUploaded) {
  const std::int32_t id = Resource("http://127.0.0.1:1/cut.xml");
  ASSERT_EQ(Write(id, kFileModeWrite | kFileModeCreate, "the whole old text"), 0);
  told_.clear();
  // Files may not grow past 4 KiB for a moment: the write fails half way.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::int32_t code = Write(id, kFileModeWrite | kFileModeCreate, std::string(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_NE(code, 0) << "a cut write is reported";
  EXPECT_EQ(Stored(id), "the whole old text");
  EXPECT_TRUE(told_.empty()) << "nothing is uploaded";
  // No half-written file is left beside the content.
  for (const auto& item : fs::directory_iterator(fs::path(ResourceContentPath(id)).parent_path()))
    EXPECT_FALSE(item.path().filename().string().starts_with("verdant-")) << item.path();
}

TEST_F(SynchronizerFiles, PathsAreResourceIdsAndUnknownOnesDoNotOpen) {
  // Another path type makes no path here.
  EXPECT_NE(CatchHostError([&] { Support().MakePath(fs_, Atom("Cstring"), "42", nullptr); }), 0);
  SXFile file = nullptr;
  SXPath none = Path(-1);
  EXPECT_NE(Support().OpenFile(fs_, none, kFileModeRead, &file), 0);
  Support().ReleasePath(fs_, none);
  SXPath unknown = Path(987654);
  EXPECT_EQ(Support().OpenFile(fs_, unknown, kFileModeWrite | kFileModeCreate, &file),
            kFileErrNotFound);
  Support().ReleasePath(fs_, unknown);
  EXPECT_TRUE(told_.empty());
}

TEST_F(SynchronizerFiles, TheResourceCacheReadsAndStoresThroughIt) {
  const std::int32_t id = Resource("http://127.0.0.1:1/cache.xml");
  std::string why;
  ASSERT_TRUE(StoreResourceContent(id, "<rss version='2.0'><channel/></rss>", why)) << why;
  std::string bytes;
  EXPECT_EQ(FetchResourceContent(id, bytes, why), ContentFetch::kRead) << why;
  EXPECT_EQ(bytes, "<rss version='2.0'><channel/></rss>");
  EXPECT_EQ(FetchResourceContent(Resource("http://127.0.0.1:1/none.xml"), bytes, why),
            ContentFetch::kNothing);
}

}  // namespace
}  // namespace vidadi
