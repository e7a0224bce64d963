// Paths, files, folders, temporary files and special folders of the host.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"
#include "host/tables/served_tables.h"
#include "tests/host/runtime/files/file_test_folder.h"

namespace verdant {
namespace {

// Drives the served support and view tables through opaque handles, mostly against real files on
// disk. Most steps build a path handle with MakeText, hold it in a Path that releases it at the
// end of its scope, and check its text or the file error a call returns. Failures arrive in two
// ways: as a returned kFileErr code, or as a thrown HostError that RaisedCode turns into a number.
// The special folder test also changes environment variables, which the whole process shares.
const VerdSupportTable& Support() { return VerdSupportServed().table; }
const VerdViewTable& View() { return VerdViewServed().table; }
SXFileSys Posix() { return Support().DefaultFileSystem(); }

// The result 0 stands for "nothing was raised", so a comparison with an expected error code also
// fails when the body succeeds. Only HostError is caught; another exception passes through and
// fails the test.
template <typename Body>
std::int32_t RaisedCode(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    EXPECT_FALSE(error.detail().empty());
    return error.code();
  }
  return 0;
}

// A path handle released when the test step ends.
struct Path {
  // Owned by this object. Releasing it by hand as well would make the destructor release a dead
  // handle, which raises an error, and an exception leaving a destructor ends the program.
  SXPath handle;
  explicit Path(SXPath path) : handle(path) {}
  // A copy would release the same handle twice. MakeText can still return a Path by value, because
  // the result is built directly in the caller's object.
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;
  ~Path() { Support().ReleasePath(Posix(), handle); }
  std::string text() const { return PathOf(handle); }
};

// The optional folder is the base for a relative text. When the result is used as a temporary, the
// handle lives until the end of the full expression, long enough for text() to copy the path out.
Path MakeText(const char* type, const char* text, SXPath folder = nullptr) {
  return Path(Support().MakePath(Posix(), InternAtom(type), text, folder));
}

TEST(HostPaths, AreMadeFromEachSpecTypeInNormalForm) {
  // The "." is dropped, "b/.." cancels out and the trailing slash goes, which leaves "/a/c". None
  // of these folders has to exist.
  EXPECT_EQ(MakeText("DIPath", "/a/./b/../c/").text(), "/a/c");
  EXPECT_EQ(MakeText("Cstring", "/x y/z").text(), "/x y/z");
  EXPECT_EQ(MakeText("POSIXPath", "/").text(), "/");
  const Path folder = MakeText("DIPath", "/base");
  EXPECT_EQ(MakeText("DIPath", "sub/f.pdf", folder.handle).text(), "/base/sub/f.pdf");
  // FolderPathName takes the folder handle as the third argument and the name as the fourth, while
  // DIPath takes the text third and the folder last.
  const Path child(
      Support().MakePath(Posix(), InternAtom("FolderPathName"), folder.handle, "n.fdf"));
  EXPECT_EQ(child.text(), "/base/n.fdf");
  // A relative text without a folder is resolved against the current directory, so the expected
  // value is worked out at run time.
  EXPECT_EQ(MakeText("DIPath", "rel").text(),
            (std::filesystem::current_path() / "rel").lexically_normal().string());

  // The name must be one plain component: "a/b" would reach deeper, ".." would leave the folder
  // and "." would be the folder itself.
  for (const char* bad : {"a/b", "..", "."})
    EXPECT_EQ(RaisedCode([&] {
                Support().MakePath(Posix(), InternAtom("FolderPathName"), folder.handle, bad);
              }),
              kErrBadParameter)
        << bad;
  // MakePath throws before a Path is constructed, so there is no handle to release here.
  EXPECT_EQ(RaisedCode([&] { MakeText("DIPath", ""); }), kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { MakeText("FSSpec", "/x"); }), kErrBadParameter);
  EXPECT_FALSE(Support().IsHFSFileSystem(Posix()));
  EXPECT_EQ(Support().PosixFileSystem(), Posix());
}

TEST(HostPaths, CompareParentNamesAndTexts) {
  const testing::TestFolder folder;
  const std::string file = folder.Write("doc.pdf", "%PDF-1.7");
  std::filesystem::create_symlink(file, folder.Child("alias.pdf"));
  const Path a = MakeText("DIPath", file.c_str());
  // The folder "x" does not exist; normal form removes "x/.." and leaves the same text as a.
  const Path b = MakeText("DIPath", (folder.path().string() + "/x/../doc.pdf").c_str());
  const Path alias = MakeText("DIPath", folder.Child("alias.pdf").c_str());
  const Path other = MakeText("DIPath", folder.Child("missing.pdf").c_str());
  EXPECT_TRUE(Support().PathsEqual(Posix(), a.handle, b.handle));
  // The texts differ, but the link leads to the same file, so equality looks further than the
  // text.
  EXPECT_TRUE(Support().PathsEqual(Posix(), a.handle, alias.handle));
  EXPECT_FALSE(Support().PathsEqual(Posix(), a.handle, other.handle));

  const Path parent(Support().ParentPath(Posix(), a.handle));
  EXPECT_EQ(parent.text(), folder.path().string());
  const Path root = MakeText("DIPath", "/");
  // The root has no parent, and that is answered with a null handle rather than an error. It is
  // compared directly, since a Path would try to release the null.
  EXPECT_EQ(Support().ParentPath(Posix(), root.handle), nullptr);

  // The relative text is handed over to the caller, who gives it back with Free.
  char* relative = Support().PathToDIPath(Posix(), a.handle, parent.handle);
  EXPECT_STREQ(relative, "doc.pdf");
  Support().Free(relative);
  // "doc.pdf" has seven characters, so eight bytes hold it exactly with its terminator.
  char name[8];
  EXPECT_EQ(Support().PathFileName(Posix(), a.handle, name, sizeof name), kFileErrNone);
  EXPECT_STREQ(name, "doc.pdf");
  // With seven bytes there is no room for the terminator. The call reports an error and leaves an
  // empty string, not a shortened name.
  EXPECT_EQ(Support().PathFileName(Posix(), a.handle, name, 7), kFileErrBadPath);
  EXPECT_STREQ(name, "");
}

TEST(HostPaths, RefuseHandlesThatAreNotLive) {
  // Kept as a raw handle because the test releases it itself and then uses it again.
  SXPath path = Support().MakePath(Posix(), InternAtom("DIPath"), "/tmp", nullptr);
  Support().ReleasePath(Posix(), path);
  EXPECT_EQ(RaisedCode([&] { Support().CopyPath(Posix(), path); }), kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { Support().ReleasePath(Posix(), path); }), kErrBadParameter);
  SXFileSysRec foreign{"other"};
  EXPECT_EQ(RaisedCode([&] { Support().IsHFSFileSystem(&foreign); }), kErrBadParameter);
}

TEST(HostFiles, OpenWithModesAndReportWhy) {
  const testing::TestFolder folder;
  const Path missing = MakeText("DIPath", folder.Child("new.txt").c_str());
  // Starts as a non-null value so that the null check below proves that a failed open clears the
  // result.
  SXFile file = reinterpret_cast<SXFile>(1);
  EXPECT_EQ(Support().OpenFile(Posix(), missing.handle, kFileModeRead, &file), kFileErrNotFound);
  EXPECT_EQ(file, nullptr);
  ASSERT_EQ(Support().OpenFile(Posix(), missing.handle, kFileModeWrite | kFileModeCreate, &file),
            kFileErrNone);
  EXPECT_EQ(Support().WriteFileBytes(file, "0123456789", 10), 10u);
  // Ten bytes were written, so from position 4 six remain: asking for 16 returns 6, and the zeroed
  // buffer supplies the terminator.
  Support().SetFilePos(file, 4);
  char bytes[16] = {};
  EXPECT_EQ(Support().ReadFileBytes(file, bytes, sizeof bytes), 6u);
  EXPECT_STREQ(bytes, "456789");
  // Cutting the file to 3 bytes does not move the position, which stays at 10, past the new end,
  // where the read left it.
  Support().SetFileEOF(file, 3);
  EXPECT_EQ(Support().GetFileEOF(file), 3);
  EXPECT_EQ(Support().GetFilePos(file), 10);
  // A bad position is raised rather than returned; FileErrorCode gives the raised number that
  // belongs to a file error.
  EXPECT_EQ(RaisedCode([&] { Support().SetFilePos(file, -1); }),
            FileErrorCode(kFileErrBadPosition));
  Support().FlushFile(file);
  Support().CloseFile(file);

  const Path folderPath = MakeText("DIPath", folder.path().c_str());
  EXPECT_EQ(Support().OpenFile(Posix(), folderPath.handle, kFileModeRead, &file), kFileErrIsFolder);
  ASSERT_EQ(Support().OpenFile(Posix(), missing.handle, kFileModeRead, &file), kFileErrNone);
  // The open for reading succeeds, and the missing right to write shows only at the write itself.
  EXPECT_EQ(RaisedCode([&] { Support().WriteFileBytes(file, "x", 1); }),
            FileErrorCode(kFileErrDenied));
  Support().CloseFile(file);
}

TEST(HostFolders, AreMadeQueriedAndRemoved) {
  const testing::TestFolder folder;
  const Path deep = MakeText("DIPath", folder.Child("a/b/c").c_str());
  // The last argument says whether missing parents are made too. Without it "a/b/c" fails because
  // "a/b" is missing; with it all three levels appear. Asking again for a folder that exists
  // succeeds.
  EXPECT_EQ(Support().CreateFolder(Posix(), deep.handle, false), kFileErrNotFound);
  EXPECT_EQ(Support().CreateFolder(Posix(), deep.handle, true), kFileErrNone);
  EXPECT_EQ(Support().CreateFolder(Posix(), deep.handle, false), kFileErrNone);
  VerdFileInfo info;
  EXPECT_EQ(Support().GetFileInfo(Posix(), deep.handle, &info), kFileErrNone);
  EXPECT_TRUE(info.exists);
  EXPECT_EQ(info.kind, VerdItemKind::kFolder);

  const Path file = MakeText("DIPath", folder.Write("a/f.txt", "abc").c_str());
  EXPECT_EQ(Support().GetFileInfo(Posix(), file.handle, &info), kFileErrNone);
  EXPECT_EQ(info.kind, VerdItemKind::kFile);
  EXPECT_EQ(info.byteLength, 3);
  // An existing folder is accepted, but a file in its place is not.
  EXPECT_EQ(Support().CreateFolder(Posix(), file.handle, true), kFileErrExists);

  const Path a = MakeText("DIPath", folder.Child("a").c_str());
  // The folder "a" still holds "b" and "f.txt" at this point, so it is not removed together with
  // its contents.
  EXPECT_EQ(Support().RemoveFolder(Posix(), a.handle), kFileErrNotEmpty);
  EXPECT_EQ(Support().RemoveFile(Posix(), a.handle), kFileErrIsFolder);
  EXPECT_EQ(Support().RemoveFile(Posix(), file.handle), kFileErrNone);
  // A missing item is an answer and not a failure: the call succeeds and exists is false.
  EXPECT_EQ(Support().GetFileInfo(Posix(), file.handle, &info), kFileErrNone);
  EXPECT_FALSE(info.exists);
}

TEST(HostFolders, NewFoldersArePrivateAndNeverTakenOver) {
  const testing::TestFolder folder;
  const Path fresh = MakeText("DIPath", folder.Child("fresh").c_str());
  ASSERT_EQ(Support().CreateNewFolder(Posix(), fresh.handle), kFileErrNone);
  struct stat info {};
  ASSERT_EQ(::stat(folder.Child("fresh").c_str(), &info), 0);
  // The mask keeps the permission bits only; 0700 gives access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Whatever is in the way (a folder, a link to one) is not the caller's.
  EXPECT_EQ(Support().CreateNewFolder(Posix(), fresh.handle), kFileErrExists);
  std::filesystem::create_directory_symlink(folder.Child("fresh"), folder.Child("link"));
  const Path link = MakeText("DIPath", folder.Child("link").c_str());
  EXPECT_EQ(Support().CreateNewFolder(Posix(), link.handle), kFileErrExists);
  // Unlike CreateFolder with its flag set, this call does not make the missing parent "none".
  const Path orphan = MakeText("DIPath", folder.Child("none/x").c_str());
  EXPECT_EQ(Support().CreateNewFolder(Posix(), orphan.handle), kFileErrNotFound);
}

TEST(TemporaryFiles, AreCreatedExclusivelyAndNeverMadeUp) {
  const testing::TestFolder folder;
  const Path where = MakeText("DIPath", folder.path().c_str());
  // TempPath creates the file as well as naming it, so the name is already taken when the second
  // call runs.
  const Path first(Support().TempPath(Posix(), where.handle));
  const Path second(Support().TempPath(Posix(), where.handle));
  EXPECT_NE(first.text(), second.text());
  EXPECT_TRUE(std::filesystem::is_regular_file(first.text()));
  EXPECT_EQ(std::filesystem::path(first.text()).parent_path(), folder.path());

  // No folder is passed here, so the test removes this file itself instead of leaving it to the
  // test folder.
  const Path fdf(Support().CreateTempFile(Posix(), ".fdf"));
  EXPECT_TRUE(fdf.text().ends_with(".fdf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(fdf.text()));
  std::filesystem::remove(fdf.text());

  ::chmod(folder.path().c_str(), 0500);
  // Mode 0500 takes away the right to create files in the folder. It is set back to 0700 below,
  // since entries could not be deleted from it either.
  const bool root = ::geteuid() == 0;  // root writes anywhere
  if (!root) {
    EXPECT_EQ(RaisedCode([&] { Support().TempPath(Posix(), where.handle); }),
              FileErrorCode(kFileErrDenied));
  }
  ::chmod(folder.path().c_str(), 0700);
  const Path missing = MakeText("DIPath", folder.Child("none").c_str());
  EXPECT_EQ(RaisedCode([&] { Support().TempPath(Posix(), missing.handle); }),
            FileErrorCode(kFileErrNotFound));
}

TEST(SpecialFolders, AreTheXdgFoldersWithOurFolderBelow) {
  const testing::TestFolder folder;
  ::setenv("XDG_DATA_HOME", folder.Child("data").c_str(), 1);
  SXFileSys fileSys = nullptr;
  SXPath path = nullptr;
  // With the create flag false a missing folder is only reported, and the path stays null. The
  // same call with true makes "data" and "verdant" below it.
  EXPECT_EQ(View().SpecialFolderPath(kFolderDomainUser, kFolderData, false, &fileSys, &path),
            kFileErrNotFound);
  EXPECT_EQ(path, nullptr);
  ASSERT_EQ(View().SpecialFolderPath(kFolderDomainUser, kFolderData, true, &fileSys, &path),
            kFileErrNone);
  EXPECT_EQ(fileSys, Posix());
  EXPECT_EQ(PathOf(path), folder.Child("data/verdant"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Child("data/verdant")));
  Support().ReleasePath(fileSys, path);

  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  ::setenv("HOME", folder.path().c_str(), 1);
  // A relative XDG_CONFIG_HOME is ignored, so the folder falls back to ".config" below HOME.
  ASSERT_EQ(View().SpecialFolderPath(kFolderDomainUser, kFolderConfig, true, &fileSys, &path),
            kFileErrNone);
  EXPECT_EQ(PathOf(path), folder.Child(".config/verdant"));
  Support().ReleasePath(fileSys, path);
  EXPECT_EQ(View().SpecialFolderPath(7, kFolderConfig, true, &fileSys, &path), kFileErrNotFound);
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST(SplitFileName, SplitsAtTheLastDot) {
  struct Case {
    const char* path;
    bool ok;
    const char* base;
    const char* extension;
  };
  // "a.tar.gz" gives "a.tar" and "gz". A dot that starts or ends the name separates nothing, so
  // the base keeps the whole name and the extension stays null. The root has no file name, so the
  // call answers false.
  const Case cases[] = {
      {"/d/report.pdf", true, "report", "pdf"},     {"/d/a.tar.gz", true, "a.tar", "gz"},
      {"/d/.hidden", true, ".hidden", nullptr},     {"/d/noext", true, "noext", nullptr},
      {"/d/trailing.", true, "trailing.", nullptr}, {"/", false, nullptr, nullptr}};
  for (const Case& c : cases) {
    const Path path = MakeText("DIPath", c.path);
    char* base = nullptr;
    char* extension = nullptr;
    EXPECT_EQ(View().SplitFileName(Posix(), path.handle, &base, &extension), c.ok) << c.path;
    // EXPECT_STREQ treats two null pointers as equal and a null as different from "", which the
    // cases without an extension rely on.
    EXPECT_STREQ(base, c.base) << c.path;
    EXPECT_STREQ(extension, c.extension) << c.path;
    Support().Free(base);
    Support().Free(extension);
  }
}

}  // namespace
}  // namespace verdant
