// The plug-in's file systems as the host sees them, through VerdSupport:
// the record its adapter registers, "CMem" opened and read by the host's
// own file calls (and refusing writes), and a file system whose plug-in
// has unloaded, which the host no longer calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/runtime/core/extensions.h"
#include "host/runtime/core/host_errors.h"
#include "platform/filesys/rd_only_mem_file_sys_impl.h"
#include "tests/support/live_host.h"
#include "verd_file_system_record.h"

namespace vidadi {
namespace {

const VerdSupportTable& Support() { return *gHost.support.table; }

SXFileSys FileSystem(const char* name) {
  return Support().FileSystemByName(gHost.core->InternAtom(name));
}

/// True when the call raised a host error.
template <typename Body>
bool Raises(Body&& body) {
  return CatchHostError(std::forward<Body>(body)) != 0;
}

class PluginFileSystems : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }

  /// A path of "CMem" over `bytes`, its block in host memory as the file system wants.
  SXPath MemoryPath(const std::string& bytes) {
    auto* block = static_cast<VerdMemoryBlock*>(Support().Allocate(sizeof(VerdMemoryBlock)));
    *block = VerdMemoryBlock{bytes.data(), bytes.size(), 0};
    return Support().MakePath(FileSystem("CMem"), gHost.core->InternAtom("MemoryBlock"), block,
                              nullptr);
  }
};

TEST_F(PluginFileSystems, EveryFileSystemIsRegisteredWithTheWholeRecord) {
  for (const char* name : {"CMem", "CHTTP", "CSynchronizerFileSys"})
    EXPECT_NE(FileSystem(name), nullptr) << name << " is registered by init";
  EXPECT_EQ(FileSystem("CNothing"), nullptr);

  const VerdFileSystemRecord& record = ReadOnlyMemFileSys()->GetHostRecord();
  EXPECT_EQ(record.size, sizeof(VerdFileSystemRecord));
  // Every callback is offered (its default when the file system has none),
  // and the words the host gives no role stay empty.
  EXPECT_NE(record.UrlFromPath, nullptr);
  EXPECT_NE(record.GetParent, nullptr);
  EXPECT_NE(record.CreateFolder, nullptr);
  EXPECT_NE(record.RemoveFolder, nullptr);
  EXPECT_NE(record.Reopen, nullptr);
  EXPECT_NE(record.GetItemPropertiesAsCabinet, nullptr);
  for (VerdFsUnusedProc unused :
       {record.unused36, record.unused41, record.unused42, record.unused43, record.unused46})
    EXPECT_EQ(unused, nullptr);
  for (VerdFsUnusedProc unused : record.unused52to65) EXPECT_EQ(unused, nullptr);
  // Defaults answer "not offered".
  EXPECT_EQ(record.Remove(nullptr), -1);
  EXPECT_EQ(record.GetFreeSpace(nullptr), 0);
  EXPECT_EQ(record.unused22(nullptr), 0);
  EXPECT_EQ(record.unused50(nullptr, nullptr, nullptr), -1);
}

TEST_F(PluginFileSystems, MemoryFilesReadThroughTheHostAndRefuseWrites) {
  const std::string bytes = "0123456789";
  const SXFileSys mem = FileSystem("CMem");
  SXPath path = MemoryPath(bytes);
  SXFile file = nullptr;
  ASSERT_EQ(Support().OpenFile(mem, path, kFileModeRead, &file), 0);
  EXPECT_EQ(Support().GetFileEOF(file), 10);
  char buffer[32] = {};
  EXPECT_EQ(Support().ReadFileBytes(file, buffer, sizeof buffer), 10u);
  EXPECT_EQ(std::string(buffer, 10), bytes);
  EXPECT_EQ(Support().ReadFileBytes(file, buffer, sizeof buffer), 0u);  // the end
  Support().SetFilePos(file, 9);
  EXPECT_EQ(Support().GetFilePos(file), 9);
  EXPECT_TRUE(Raises([&] { Support().SetFilePos(file, 10); }));  // not below the length
  EXPECT_TRUE(Raises([&] { Support().WriteFileBytes(file, "x", 1); }));
  EXPECT_TRUE(Raises([&] { Support().SetFileEOF(file, 0); }));
  Support().CloseFile(file);

  // The path stays whole after a close: a second open reads from the start.
  ASSERT_EQ(Support().OpenFile(mem, path, kFileModeRead, &file), 0);
  EXPECT_EQ(Support().ReadFileBytes(file, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  Support().CloseFile(file);
  // Item operations it does not offer fail, never pretend.
  VerdFileInfo info;
  EXPECT_NE(Support().GetFileInfo(mem, path, &info), 0);
  EXPECT_FALSE(info.exists);
  Support().ReleasePath(mem, path);
  EXPECT_TRUE(Raises(
      [&] { Support().MakePath(mem, gHost.core->InternAtom("Cstring"), "/etc/passwd", nullptr); }));
}

TEST_F(PluginFileSystems, MemoryItemsAreWholeAndTheEndIsMinusOne) {
  // Straight through the record, as the host calls it.
  const VerdFileSystemRecord& record = ReadOnlyMemFileSys()->GetHostRecord();
  const char bytes[] = "0123456789";
  auto* block = static_cast<VerdMemoryBlock*>(Support().Allocate(sizeof(VerdMemoryBlock)));
  *block = VerdMemoryBlock{bytes, 10, 0};
  VerdFsFile file = nullptr;
  ASSERT_EQ(record.Open(block, kFileModeRead, &file), 0);
  char out[20] = {};
  std::int32_t error = 1;
  EXPECT_EQ(record.Read(out, 4, 5, file, &error), 2);  // 8 bytes: no partial item
  EXPECT_EQ(error, 0);
  std::int64_t position = 0;
  EXPECT_EQ(record.GetPosition(file, &position), 0);
  EXPECT_EQ(position, 8);
  EXPECT_EQ(record.Read(out, 4, 1, file, &error), -1);
  EXPECT_EQ(record.SetPosition(file, 10), -1);
  EXPECT_EQ(record.SetPosition(file, 9), 0);
  EXPECT_EQ(record.Write(out, 1, 1, file, &error), 0);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(record.Flush(file), -1);
  EXPECT_EQ(record.Close(file), 0);
  record.DisposePath(block);
}

TEST_F(PluginFileSystems, TheTermStepUnregistersAndTheInitStepRegistersAgain) {
  const SXFileSys old = FileSystem("CMem");
  static const char kKept[] = "kept";
  auto* block = static_cast<VerdMemoryBlock*>(Support().Allocate(sizeof(VerdMemoryBlock)));
  *block = VerdMemoryBlock{kKept, 4, 0};
  SXPath path = Support().MakePath(old, gHost.core->InternAtom("MemoryBlock"), block, nullptr);
  ASSERT_TRUE(DestroyReadOnlyMemFileSys());
  EXPECT_EQ(FileSystem("CMem"), nullptr);
  EXPECT_EQ(ReadOnlyMemFileSys(), nullptr);
  EXPECT_TRUE(DestroyReadOnlyMemFileSys());  // never made (again): nothing to do
  // A path made before is refused now, and releasing it calls nothing.
  SXFile file = nullptr;
  EXPECT_TRUE(Raises([&] { Support().OpenFile(old, path, kFileModeRead, &file); }));
  Support().ReleasePath(old, path);
  Support().Free(block);  // the withdrawn file system no longer frees its paths
  ASSERT_TRUE(CreateReadOnlyMemFileSys());
  EXPECT_NE(FileSystem("CMem"), nullptr);
  EXPECT_NE(ReadOnlyMemFileSys(), nullptr);
}

// A file system of a plug-in that is gone: the host calls none of its
// callbacks, and its paths and files refuse instead.
int gCalls = 0;

TEST_F(PluginFileSystems, TheHostNeverCallsIntoAGonePlugIn) {
  static const char kData[] = "abc";
  VerdFileSystemRecord record{};
  record.size = sizeof record;
  record.GetFileSystemName = [] { return gHost.core->InternAtom("CTestGone"); };
  record.CreatePath = [](SXAtom, const void* spec, const void*) -> VerdFsPath {
    ++gCalls;
    return const_cast<void*>(spec);
  };
  record.DisposePath = [](VerdFsPath) { ++gCalls; };
  record.Open = [](VerdFsPath, std::uint16_t, VerdFsFile* out) {
    ++gCalls;
    *out = const_cast<char*>(kData);
    return 0;
  };
  record.Read = [](void* buffer, std::size_t, std::size_t, VerdFsFile, std::int32_t* error) {
    ++gCalls;
    *error = 0;
    std::memcpy(buffer, kData, 3);
    return std::int64_t{3};
  };
  record.Close = [](VerdFsFile) {
    ++gCalls;
    return 0;
  };
  const VerdExtension plugin = verdant::NewExtension("a test plug-in");
  const SXFileSys fs = Support().RegisterFileSystem(plugin, &record);
  ASSERT_EQ(FileSystem("CTestGone"), fs);
  EXPECT_TRUE(Raises([&] { Support().RegisterFileSystem(plugin, &record); }));  // name taken

  SXPath kept = Support().MakePath(fs, gHost.core->InternAtom("Any"), kData, nullptr);
  SXPath other = Support().MakePath(fs, gHost.core->InternAtom("Any"), kData, nullptr);
  SXFile open = nullptr;
  ASSERT_EQ(Support().OpenFile(fs, kept, kFileModeRead, &open), 0);
  char buffer[4] = {};
  EXPECT_EQ(Support().ReadFileBytes(open, buffer, 3), 3u);
  Support().ReleasePath(fs, other);  // disposed while the plug-in is there
  const int before = gCalls;

  plugin->unloaded = true;  // what the loader marks once the plug-in's unload ran
  EXPECT_EQ(FileSystem("CTestGone"), nullptr);
  EXPECT_TRUE(Raises([&] { Support().ReadFileBytes(open, buffer, 3); }));
  EXPECT_TRUE(Raises([&] {
    SXFile second = nullptr;
    Support().OpenFile(fs, kept, kFileModeRead, &second);
  }));
  EXPECT_TRUE(
      Raises([&] { Support().MakePath(fs, gHost.core->InternAtom("Any"), kData, nullptr); }));
  Support().CloseFile(open);  // frees the host's part only
  Support().ReleasePath(fs, kept);
  EXPECT_EQ(gCalls, before) << "a callback of the unloaded plug-in was called";
}

TEST_F(PluginFileSystems, AnUnregisteredFileSystemIsGoneAndItsNameFree) {
  VerdFileSystemRecord record{};
  record.size = sizeof record;
  record.GetFileSystemName = [] { return gHost.core->InternAtom("CTestWithdrawn"); };
  record.CreatePath = [](SXAtom, const void*, const void*) -> VerdFsPath { return nullptr; };
  record.Open = [](VerdFsPath, std::uint16_t, VerdFsFile*) { return -1; };
  record.Close = [](VerdFsFile) { return 0; };
  const VerdExtension plugin = verdant::NewExtension("another test plug-in");
  const SXFileSys fs = Support().RegisterFileSystem(plugin, &record);
  // A path it will not make is an error naming the file system, not a null path.
  EXPECT_TRUE(Raises([&] { Support().MakePath(fs, gHost.core->InternAtom("Any"), "x", nullptr); }));
  Support().UnregisterFileSystem(plugin, &record);
  EXPECT_EQ(FileSystem("CTestWithdrawn"), nullptr);
  EXPECT_TRUE(Raises([&] { Support().UnregisterFileSystem(plugin, &record); }));
  EXPECT_NE(Support().RegisterFileSystem(plugin, &record), nullptr);  // the name is free again
  Support().UnregisterFileSystem(plugin, &record);
  // A record of the wrong size is refused.
  VerdFileSystemRecord small = record;
  small.size = 264;
  EXPECT_TRUE(Raises([&] { Support().RegisterFileSystem(plugin, &small); }));
}

}  // namespace
}  // namespace vidadi
