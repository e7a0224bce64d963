// "CHTTP" as the host knows it: WebDAV URLs opened, written, read back,
// described, listed, named and removed through the host's own file calls
// (VerdSupport), which reach the WebDAV file system through its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "net/dav/dav_file_system.h"
#include "tests/net/dav/dav_server.h"
#include "tests/support/live_host.h"
#include "verd_files.h"

namespace vidadi::dav {
namespace {

using verdant::testing::ApacheServer;

// Drives the WebDAV file system through the host's support table instead of calling its classes
// directly. One test takes a folder and a file from creation to removal; the other checks the
// failures for a missing file and for a text that is no URL. The suite shares one Apache, while
// each test opens its own conduit connection and lends it to the file system through a session
// scope. Paths, open files and host texts are handles that the tests give back themselves.
const VerdSupportTable& Support() { return *gHost.support.table; }
SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

// Binary mode keeps the bytes as the server stored them. A file that cannot be opened reads as an
// empty string, which then differs from the text expected.
std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DavThroughTheHost : public ::testing::Test {
 protected:
  // On failure the pointer stays null and why_ keeps the reason, which SetUp then reports for each
  // test.
  static void SetUpTestSuite() { server_ = testing::StartDavServer(why_).release(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    // Comes first, because Support() and the gHost tables used below need a running host.
    verdant::testing::LiveHost();
    if (server_ == nullptr) VIDADI_PEER_MISSING(why_);
    fs_ = Support().FileSystemByName(Atom("CHTTP"));
    ASSERT_NE(fs_, nullptr) << "init registers the WebDAV file system with the host";
    connection_ = gHost.conduit->OpenConnection("vidadi-test", nullptr, 0);
    const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 5000, 20000};
    gHost.conduit->SetTimeouts(connection_, &timeouts);
    scope_.emplace(*HTTPFileSys(), DavSession{connection_, nullptr});
  }
  void TearDown() override {
    // The scope refers to the connection, so it ends before the connection is closed.
    scope_.reset();
    // TearDown also runs when an assertion stops SetUp early; the connection is then still 0 and
    // there is nothing to close.
    if (connection_ > 0) gHost.conduit->CloseConnection(connection_);
  }

  /// A host path of the URL, released by the caller.
  SXPath Path(const std::string& url) {
    return Support().MakePath(fs_, Atom("Cstring"), url.c_str(), nullptr);
  }
  std::string Url(const std::string& path) { return server_->Url(path); }

  static ApacheServer* server_;
  static std::string why_;
  SXFileSys fs_ = nullptr;
  std::int32_t connection_ = 0;
  std::optional<CHTTPFileSysImpl::SessionScope> scope_;
};

ApacheServer* DavThroughTheHost::server_ = nullptr;
std::string DavThroughTheHost::why_;

TEST_F(DavThroughTheHost, HostFileCallsWriteReadDescribeListAndRemove) {
  SXPath folder = Path(Url("/dav/host/"));
  // The host allocates this text. It is copied and handed back with Free before the next
  // assertion, which could leave the test.
  char* folderText = Support().PathToCString(fs_, folder);
  const std::string folderUrl = folderText;
  Support().Free(folderText);
  ASSERT_EQ(Support().CreateFolder(fs_, folder, false), 0)
      << folderUrl << ": " << HTTPFileSys()->lastError();

  // Written through the host: the close uploads it.
  SXPath notes =
      Support().MakePath(fs_, Atom("FolderPathName"), Url("/dav/host/").c_str(), "notes.txt");
  SXFile file = nullptr;
  ASSERT_EQ(Support().OpenFile(fs_, notes, kFileModeWrite | kFileModeCreate, &file), 0);
  const std::string text = "words through the host";
  EXPECT_EQ(Support().WriteFileBytes(file, text.data(), text.size()), text.size());
  Support().CloseFile(file);
  // Looks at the server's own disk, so the check does not lean on the file system under test.
  EXPECT_EQ(ReadFileText(server_->root() / "htdocs/dav/host/notes.txt"), text);

  // Read back, with the positions of its local copy.
  ASSERT_EQ(Support().OpenFile(fs_, notes, kFileModeRead, &file), 0);
  EXPECT_EQ(Support().GetFileEOF(file), static_cast<std::int64_t>(text.size()));
  // Position 6 lies just past "words ", so of the 22 bytes 16 are left, "through the host". The
  // buffer asks for 64, which makes this a read that runs into the end and must report only what
  // it got.
  Support().SetFilePos(file, 6);
  char buffer[64] = {};
  const std::size_t got = Support().ReadFileBytes(file, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, got), text.substr(6));
  Support().CloseFile(file);

  VerdFileInfo info;
  ASSERT_EQ(Support().GetFileInfo(fs_, notes, &info), 0);
  EXPECT_TRUE(info.exists);
  EXPECT_EQ(info.kind, VerdItemKind::kFile);
  EXPECT_EQ(info.byteLength, static_cast<std::int64_t>(text.size()));
  EXPECT_GT(info.modifiedSeconds, 1600000000);
  char name[32];
  ASSERT_EQ(Support().PathFileName(fs_, notes, name, sizeof name), 0);
  EXPECT_STREQ(name, "notes.txt");
  char* whole = Support().PathToCString(fs_, notes);
  EXPECT_EQ(std::string(whole), Url("/dav/host/notes.txt"));
  Support().Free(whole);
  // The name as a host text too.
  const SXText nameText = gHost.sxExtra->NewText();
  ASSERT_EQ(Support().PathNameText(fs_, notes, nameText), 0);
  EXPECT_EQ(std::u16string(gHost.sxExtra->TextUnicode(nameText)), u"notes.txt");
  gHost.sxExtra->DestroyText(nameText);

  // The folder's listing through the host: its children only.
  SXPath inner = Path(Url("/dav/host/inner/"));
  ASSERT_EQ(Support().CreateFolder(fs_, inner, false), 0);
  std::vector<std::string> names;
  SXPath item = nullptr;
  VerdFolderListing listing = Support().FirstFolderItem(fs_, folder, &info, &item);
  // FirstFolderItem already delivers the first child along with the listing, so the body runs
  // before NextFolderItem is called. A null listing skips the loop and leaves the names empty.
  for (bool more = listing != nullptr; more;
       more = Support().NextFolderItem(listing, &info, &item)) {
    ASSERT_EQ(Support().PathFileName(fs_, item, name, sizeof name), 0);
    names.push_back(std::string(name) + (info.kind == VerdItemKind::kFolder ? "/" : ""));
    // Each step hands out a new path, released here before the next call overwrites the variable.
    Support().ReleasePath(fs_, item);
  }
  Support().EndFolderListing(listing);
  // The order of a server's listing is not fixed, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"inner/", "notes.txt"}));

  // Removed through the host.
  EXPECT_EQ(Support().RemoveFile(fs_, notes), 0);
  // Asking about a removed file still succeeds; its absence is told by the exists field, not by an
  // error code.
  ASSERT_EQ(Support().GetFileInfo(fs_, notes, &info), 0);
  EXPECT_FALSE(info.exists);
  // The inner folder goes first, so that the outer one is empty when its turn comes.
  EXPECT_EQ(Support().RemoveFolder(fs_, inner), 0);
  EXPECT_EQ(Support().RemoveFolder(fs_, folder), 0);
  for (SXPath path : {notes, inner, folder}) Support().ReleasePath(fs_, path);
}

TEST_F(DavThroughTheHost, AFileThatCannotBeOpenedIsAFailureNeverAnEmptyFile) {
  SXPath missing = Path(Url("/dav/no-such-file.txt"));
  SXFile file = nullptr;
  // The open tells the user (an alert, declined here) and answers the failure.
  EXPECT_NE(Support().OpenFile(fs_, missing, kFileModeRead, &file), 0);
  // A failed open hands out no file, so there is nothing to close.
  EXPECT_EQ(file, nullptr);
  Support().ReleasePath(fs_, missing);
  // A text that is no absolute URL makes no path.
  EXPECT_NE(
      CatchHostError([&] { Support().MakePath(fs_, Atom("Cstring"), "relative/x", nullptr); }), 0);
}

}  // namespace
}  // namespace vidadi::dav
