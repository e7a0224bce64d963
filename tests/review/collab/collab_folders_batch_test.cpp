// Collab's review-folder members from verdant --batch, the same script on a
// plain local folder, on a real Apache with mod_dav and on a real smbd share
// mounted through gvfs: folders made and removed, a file written twice (the
// second, shorter write leaves no tail), the folder listed to its end; and
// the URI, stream and icon members on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/net/dav/dav_server.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/peer_required.h"
#include "tests/support/scoped_tmpdir.h"

namespace {

namespace fs = std::filesystem;
using verdant::e2e::BatchFolderTest;
using verdant::e2e::ProgramRun;

// Writes two versions of one file and lists the folder; `BASE` is set first.
constexpr const char* kWriteAndList = R"(
  function Data(text) {
    var hex = "";
    for (var i = 0; i < text.length; i++) hex += ("0" + text.charCodeAt(i).toString(16)).slice(-2);
    var at = 0;
    return { read: function (n) { var part = hex.substr(at, 2 * n); at += part.length; return part; } };
  }
  function Last(url) { return url.replace(/^.*\/([^\/]+\/?)$/, "$1"); }
  var f = BASE + "review/";
  console.log("made " + Collab.uriCreateFolder(f));
  console.log("put " + Collab.uriPutData(f + "notes.txt", Data("a much longer first draft")));
  console.log("put " + Collab.uriPutData(f + "notes.txt", Data("short")));
  console.log("sub " + Collab.uriCreateFolder(f + "attachments/"));
  var list = Collab.uriEnumerateFiles(f), names = [], url;
  while ((url = list.uriNextFile()) !== undefined) names.push(Last(url));
  console.log("list " + names.sort().join(","));
  console.log("after " + list.uriNextFile() + " " + list.uriNextFile());
)";

// Runs in a second program run after kWriteAndList, so it rebuilds `f` from BASE and relies only
// on what the first run left in the folder. The contents go before `review/` itself. The repeated
// delete and the folder that was never made have to answer false, not throw, or the later lines
// would not be printed.
constexpr const char* kRemove = R"(
  var f = BASE + "review/";
  console.log("file " + Collab.uriDeleteFile(f + "notes.txt"));
  console.log("again " + Collab.uriDeleteFile(f + "notes.txt"));
  console.log("sub " + Collab.uriDeleteFolder(f + "attachments/"));
  console.log("missing " + Collab.uriDeleteFolder(f + "nothing/"));
  console.log("folder " + Collab.uriDeleteFolder(f));
)";

// The script sorts the names, so the order in which a server lists them does not matter. `Last`
// keeps a folder's closing slash, which is why `attachments/` has one. notes.txt stands once
// although it was put twice, and asking beyond the end keeps giving undefined.
constexpr const char* kWrittenAndListed =
    "made true\nput true\nput true\nsub true\nlist attachments/,notes.txt\n"
    "after undefined undefined\n";
constexpr const char* kRemoved = "file true\nagain false\nsub true\nmissing false\nfolder true\n";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened comes back as an
// empty string, so a missing notes.txt shows up as a failed comparison with "short".
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CollabFolders : public BatchFolderTest {
 protected:
  CollabFolders() : BatchFolderTest("collab-folders", 200) {}
  // BASE is defined ahead of `prelude` and `body`, so both may use it. The text of `base` goes
  // unescaped into a double-quoted script string, so it must hold no quote or backslash.
  ProgramRun Run(const std::string& base, const std::string& prelude, const std::string& body) {
    return Batch("var BASE = \"" + base + "\";\n" + prelude + body, "in.pdf");
  }
  /// Both scripts over `base`, whose folder `review` is `where` on disk.
  void WriteListAndRemove(const std::string& base, const fs::path& where,
                          const std::string& prelude = "") {
    // An ASSERT in this helper returns from the helper alone, not from the calling test. The
    // callers make it their last step, so nothing runs on after a failure here.
    const ProgramRun written = Run(base, prelude, kWriteAndList);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, kWrittenAndListed) << written.err;
    // Reads the disk directly, past the URL members under test. The first draft has 25 characters
    // and the second 5, so a write that did not cut the file would leave "shorth longer first
    // draft".
    EXPECT_EQ(ReadFile(where / "notes.txt"), "short");
    const ProgramRun removed = Run(base, prelude, kRemove);
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, kRemoved) << removed.err;
    // The script's own "folder true" is not enough: the folder must really be gone from the disk.
    EXPECT_FALSE(fs::exists(where));
  }
};

TEST_F(CollabFolders, ALocalFolderIsWrittenListedAndRemoved) {
  // Only the parent is made here; `review` must come from the script's uriCreateFolder.
  fs::create_directories(folder_ / "share");
  // The base ends in a slash because the scripts append "review/" straight to it.
  WriteListAndRemove("file://" + (folder_ / "share").string() + "/", folder_ / "share" / "review");
}

TEST_F(CollabFolders, AWebDAVFolderIsWrittenListedAndRemoved) {
  std::string why;
  // `server` is held to the end of the test, as both program runs talk to it. When none starts,
  // `why` carries the reason into the message.
  const auto server = vidadi::dav::testing::StartDavServer(why);
  if (!server) VIDADI_PEER_MISSING(why);
  // The URL path /dav/ and the folder htdocs/dav under the server's root are the same place, which
  // lets the helper check over HTTP and on disk.
  WriteListAndRemove(server->Url("/dav/"), server->root() / "htdocs" / "dav" / "review");
}

TEST_F(CollabFolders, AnSMBShareIsMountedWrittenListedAndRemoved) {
  std::string why;
  // The desktop session is tried only once the samba peer runs, so `why` keeps the reason of
  // whichever failed first. Being declared later, the session is also destroyed before the share
  // it may have mounted.
  const auto samba = vidadi::testing::SambaPeer::Start(why);
  std::unique_ptr<vidadi::testing::DesktopSession> desktop;
  if (samba) desktop = vidadi::testing::DesktopSession::Start(why);
  if (!samba || !desktop) VIDADI_PEER_MISSING(why);
  const std::string share = samba->Url("/");
  const std::string login = "smb://" + vidadi::testing::SambaPeer::User() + ":pass%20word@" +
                            share.substr(std::string("smb://").size());
  // Without a login the server refuses; with the URL's own login it mounts.
  const ProgramRun mounted = Run(share, "",
                                 "console.log(Collab.uriCreateFolder(BASE + 'x/'));\n"
                                 "console.log(Collab.mountSMBURL('" +
                                     login + "'));\n");
  ASSERT_EQ(mounted.status, 0) << mounted.err;
  // The order matters: the folder is tried before the mount, since afterwards it could succeed and
  // the "false" would prove nothing.
  EXPECT_EQ(mounted.out, "false\ntrue\n") << mounted.err;
  // Uses the share's URL without the login, so the mount has to outlive the program run that made
  // it.
  WriteListAndRemove(share, samba->shareFolder() / "review");
}

TEST_F(CollabFolders, AWriteThatTheDiskRefusesIsAFailure) {
  // On Linux /dev/full opens normally but refuses written data with a "no space" error, which
  // buffered output may report only at flush or close. The reader hands out three bytes as hex
  // once, then an empty string to end the stream.
  const ProgramRun run = Run("file:///dev/", "",
                             "console.log(Collab.uriPutData('file:///dev/full', "
                             "{read: function (n) { var d = this.done; this.done = true; "
                             "return d ? '' : 'abcdef'; }}));\n");
  // The refused write is reported by the return value: the script goes on and the program still
  // ends with status 0.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "false\n");
}

TEST_F(CollabFolders, URITextsPathsAndTheWritabilityProbe) {
  fs::create_directories(folder_ / "locked");
  // Read and search rights stay, so the folder can be entered but nothing can be created in it.
  fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string here = (folder_ / "locked").string();
  // The raw string breaks off just after a script string's opening quote, so the path lands inside
  // it, as in Probe("<here>/file.pdf").
  const ProgramRun run = Run("", "",
                             R"(
    console.log(Collab.uriEncode("http://example.org/a b/c"));
    console.log(Collab.uriEncode("a name with spaces"));
    console.log(Collab.uriConvertReviewSource("http://example.org/a b"));
    console.log(Collab.uriToDIPath("file:///tmp/a%20b/c.pdf"));
    console.log(Collab.uriNormalize("file://localhost/tmp/a%20b"));
    console.log(Collab.convertPlatformPathToDIPath("/tmp/x.pdf"));
    console.log(Collab.convertMappedDrivePathToSMBURL());
    console.log(Collab.stringToUTF8("\u00e9").length);
    function Probe(path) {
      try { return Collab.isPathWritable(path); } catch (e) { return e.message + " " + e.errorCode; }
    }
    console.log(Probe("nowhere"));
    console.log(Probe(")" + here +
                                 R"(/file.pdf"));
    console.log(Probe(")" + folder_.string() +
                                 R"(/file.pdf"));
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  fs::permissions(folder_ / "locked", fs::perms::owner_all);
  // Root writes anywhere: the locked folder only refuses other users.
  const bool root = geteuid() == 0;
  // The 2 is the length of U+00E9 in UTF-8, one unit for each of its two bytes. A bare name such
  // as "nowhere" and a folder without write access give different messages but the same errorCode
  // 1.
  EXPECT_EQ(run.out, std::string("http://example.org/a%20b/c\na%20name%20with%20spaces\n"
                                 "http://example.org/a%20b\n/tmp/a b/c.pdf\n"
                                 "file://localhost/tmp/a b\n/tmp/x.pdf\nundefined\n2\n") +
                         "isPathWritable: Writable path is not valid 1\n" +
                         (root ? "true\n" : "isPathWritable: Cannot write to path 1\n") + "true\n")
      << run.err;
}

TEST_F(CollabFolders, DocumentsAndObjectsTravelThroughStreams) {
  // The document made from a stream reads a temporary file while it is
  // open; the file goes with it.
  const verdant::testing::ScopedTmpdir temp;
  // Started after `temp` exists, so that temporary files of the run are counted. The script never
  // closes `copy`; its file must therefore be gone by the time the program has ended.
  const ProgramRun run = Run("", "", R"(
    var copy = Collab.streamToDocument(Collab.documentToStream(this));
    console.log("pages " + copy.pageCount + " " + this.pageCount);
    var back = Collab.stream2ZilObj(Collab.zilObj2Stream({plain: true}));
    console.log("object " + back);
    try { Collab.getIcon("NoSuchIcon.png"); } catch (e) { console.log("icon " + e.number); }
    try { Collab.publish({}, "http://127.0.0.1:9/x.pdf"); } catch (e) { console.log("feat " + e.number); }
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  // Equal page counts show that the copy lost no pages. The plain object comes back as null
  // without an exception. The last two lines are printed from catch blocks, so a call that failed
  // to throw would leave its line out and break the comparison.
  EXPECT_EQ(run.out, "pages 2 2\nobject null\nicon 5\nfeat 1\n") << run.err;
  EXPECT_EQ(temp.Left(), "") << "left in the temporary folder";
}

}  // namespace
