// Net.WebDAV from batch scripts against a real Apache with mod_dav: a
// folder made and listed, a file written, read back, locked, unlocked and
// removed; a login from the script's own credentials; failures as errors.
#include <filesystem>

#include "tests/e2e/batch_folder_test.h"
#include "tests/net/dav/dav_server.h"

namespace verdant::e2e {
namespace {

class WebDAVBatch : public BatchFolderTest {
 protected:
  WebDAVBatch() : BatchFolderTest("webdav", 200) {}
  void SetUp() override {
    server_ = vidadi::dav::testing::StartDavServer(why_);
    if (!server_) VIDADI_PEER_MISSING(why_);
  }
  ProgramRun Run(const std::string& body) {
    return Batch("var URL = \"" + server_->Url("") + "\";\n" + body, "in.pdf");
  }

  std::unique_ptr<verdant::testing::ApacheServer> server_;
  std::string why_;
};

TEST_F(WebDAVBatch, AFolderIsListedAndAFileWrittenReadLockedUnlockedAndRemoved) {
  const ProgramRun run = Run(R"(
    var dav = Net.WebDAV, folder = URL + "/dav/review/";
    dav.makeFolder(folder);
    dav.write(folder + "notes.txt", "first draft");
    console.log("read: " + dav.read(folder + "notes.txt"));
    var items = dav.list(folder);
    console.log("list: " + items.length + " " + items[0].name + " " + items[0].size +
                " folder=" + items[0].isFolder);
    dav.lock(folder + "notes.txt");
    console.log("locked here: " + dav.properties(folder + "notes.txt").lockedHere);
    dav.write(folder + "notes.txt", "second draft");
    dav.unlock(folder + "notes.txt");
    console.log("read: " + dav.read(folder + "notes.txt"));
    console.log("bits: " + dav.perform(folder + "notes.txt", "versioning"));
    dav.remove(folder + "notes.txt");
    console.log("exists: " + dav.properties(folder + "notes.txt").exists);
    try { dav.read(folder + "notes.txt"); } catch (e) { console.log("error: " + e.message); }
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "read: first draft\n"
            "list: 1 notes.txt 11 folder=false\n"
            "locked here: true\n"
            "read: second draft\n"
            "bits: 1\n"
            "exists: false\n"
            "error: read: " +
                server_->Url("/dav/review/notes.txt") + " was not found on the server\n");
  EXPECT_TRUE(std::filesystem::is_directory(server_->root() / "htdocs/dav/review"));
  EXPECT_FALSE(std::filesystem::exists(server_->root() / "htdocs/dav/review/notes.txt"));
}

TEST_F(WebDAVBatch, AScriptLogsInWithItsOwnCredentialsAndAWrongOneFails) {
  const ProgramRun run = Run(R"(
    var login = {Username: "ann", Password: "pass word"};
    Net.WebDAV.write(URL + "/digest/a.txt", "kept", login);
    console.log(Net.WebDAV.read({cURL: URL + "/digest/a.txt", oAuthenticate: login}));
    try {
      Net.WebDAV.list(URL + "/basic/", {Username: "ann", Password: "no"});
    } catch (e) { console.log("refused: " + (e.message.indexOf("401") >= 0)); }
    try { Net.WebDAV.list("file:///etc/"); } catch (e) { console.log("file: " + e.number); }
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "kept\nrefused: true\nfile: 5\n");
}

}  // namespace
}  // namespace verdant::e2e
