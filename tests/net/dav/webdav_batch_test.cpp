// Net.WebDAV from batch scripts against a real Apache with mod_dav: a
// folder made and listed, a file written, read back, locked, unlocked and
// removed; a login from the script's own credentials; failures as errors;
// a server that stays silent given up at the user's silence time-out.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/batch_folder_test.h"
#include "tests/net/dav/dav_server.h"
#include "tests/support/fault_proxy.h"

namespace verdant::e2e {
namespace {

// Runs Net.WebDAV scripts in batch, compares what they print and, where it matters, looks at the
// files on the server's disk. Each test starts an Apache of its own, so nothing one test leaves
// behind reaches another. Scripts find the server through the variable URL, which is put in front
// of their text. The silence test goes to the same Apache through a proxy that can hold answers
// back.
class WebDAVBatch : public BatchFolderTest {
 protected:
  WebDAVBatch() : BatchFolderTest("webdav", 200) {}
  void SetUp() override {
    server_ = vidadi::dav::testing::StartDavServer(why_);
    if (!server_) VIDADI_PEER_MISSING(why_);
  }
  // The base is bound without a closing slash, so scripts add paths that begin with one, as in URL
  // + "/dav/review/".
  ProgramRun Run(const std::string& body) {
    return Batch("var URL = \"" + server_->Url("") + "\";\n" + body, "in.pdf");
  }

  std::unique_ptr<verdant::testing::ApacheServer> server_;
  std::string why_;
};

TEST_F(WebDAVBatch, AFolderIsListedAndAFileWrittenReadLockedUnlockedAndRemoved) {
  // The second write happens while the file is locked. mod_dav refuses a write to a locked file
  // that does not carry the lock's token, so its success shows that the lock taken by this script
  // is used for its later calls.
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
  // The whole output is compared, so a missing or extra line fails too. The size 11 is the length
  // of "first draft". After the removal, properties answers with exists false, while read throws.
  EXPECT_EQ(run.out,
            "read: first draft\n"
            "list: 1 notes.txt 11 folder=false\n"
            "locked here: true\n"
            "read: second draft\n"
            "bits: 1\n"
            "exists: false\n"
            "error: read: " +
                server_->Url("/dav/review/notes.txt") + " was not found on the server\n");
  // Only the file was removed; the folder made at the start must still be there.
  EXPECT_TRUE(std::filesystem::is_directory(server_->root() / "htdocs/dav/review"));
  EXPECT_FALSE(std::filesystem::exists(server_->root() / "htdocs/dav/review/notes.txt"));
}

TEST_F(WebDAVBatch, AScriptLogsInWithItsOwnCredentialsAndAWrongOneFails) {
  // Credentials are taken in two forms, as a last argument and as oAuthenticate inside a single
  // object. The right ones are tried on the digest folder, the wrong password on the basic one,
  // where the server's 401 must show in the message.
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

TEST_F(WebDAVBatch, EachCallToASilentServerEndsAtTheSilenceTheUserAllows) {
  // The server answers after 10 s, the user waits 2 s for a silent one: a
  // call that waited the server out would succeed.
  std::string why;
  const auto proxy = verdant::testing::FaultProxy::Start(server_->port(), why);
  if (!proxy) VIDADI_PEER_MISSING(why);
  const std::filesystem::path config = folder_ / "config";
  std::filesystem::create_directories(config / "verdant");
  // The stream is a temporary, so the file is complete and closed at the end of this statement,
  // before a run reads it.
  std::ofstream(config / "verdant" / "preferences")
      << "verdant-cabinet 1\ncabinet \"Internet\" {\n  int \"SilenceSeconds\" 2\n}\n";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // Goes straight to Apache while nothing is delayed. The folder and a.txt must exist, or the read
  // and properties calls below could fail for another reason than silence.
  ASSERT_EQ(Run("Net.WebDAV.makeFolder(URL + '/dav/slow/');"
                "Net.WebDAV.write(URL + '/dav/slow/a.txt', 'kept');")
                .status,
            0);
  proxy->Set(10, 0);
  // Calls Batch directly, because Run would bind URL to Apache itself and pass the proxy by.
  const ProgramRun run = Batch("var URL = '" + proxy->Url("") + "/dav/slow/';\n" + R"(
    var calls = {
      list: function () { return Net.WebDAV.list(URL); },
      read: function () { return Net.WebDAV.read(URL + "a.txt"); },
      write: function () { return Net.WebDAV.write(URL + "b.txt", "new"); },
      properties: function () { return Net.WebDAV.properties(URL + "a.txt"); },
    };
    for (var name in calls) {
      try { calls[name](); console.log(name + ": answered"); }
      catch (e) { console.log(name + ": " + e.number + " " + e.message); }
    }
  )",
                               "in.pdf");
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"list", "read", "write", "properties"}) {
    // With a line feed put in front, the first line is found like the others, and a name matches
    // only at the start of a line.
    const std::string line = std::string("\n") + run.out;
    const std::size_t at = line.find(std::string("\n") + name + ": ");
    ASSERT_NE(at, std::string::npos) << name << "\n" << run.out;
    // Cuts out one line without its line feeds. For "\nlist: 5 x\n" the match is at 0 and the next
    // line feed at 10, which leaves 9 characters, "list: 5 x".
    const std::string said = line.substr(at + 1, line.find('\n', at + 1) - at - 1);
    // Position 0 means the line starts this way; a call that was answered would print "answered"
    // instead of the number 5.
    EXPECT_EQ(said.find(std::string(name) + ": 5 "), 0U) << said;
    EXPECT_NE(said.find("in time"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace verdant::e2e
