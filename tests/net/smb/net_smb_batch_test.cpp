// Net.SMB from batch scripts: a file written on a real smbd's share through
// its user-space mount, read back, listed, turned into its smb:// URL and
// removed; a path that climbs out of the share is refused.
#include <filesystem>

#include "tests/e2e/batch_folder_test.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/peer_required.h"

namespace verdant::e2e {
namespace {

// Runs batch scripts that use Net.SMB against a live share and judges them by the lines they print
// and by the files left on the server's side. Run puts the share's address and a login in front of
// each script, so the script bodies can use SMB and login as ready variables.
class SMBBatch : public BatchFolderTest {
 protected:
  SMBBatch() : BatchFolderTest("smb", 200) {}
  void SetUp() override {
    std::string why;
    samba_ = vidadi::testing::SambaPeer::Start(why);
    // The desktop session is started only when the server is up, so why keeps the reason of
    // whichever failed first.
    if (samba_) desktop_ = vidadi::testing::DesktopSession::Start(why);
    if (!samba_ || !desktop_) VIDADI_PEER_MISSING(why);
  }
  ProgramRun Run(const std::string& body) {
    // The values go into quoted script strings unescaped, so they must contain no quote or
    // backslash.
    return Batch("var SMB = \"" + samba_->Url("") + "\", login = {Username: \"" +
                     vidadi::testing::SambaPeer::User() + "\", Password: \"" +
                     vidadi::testing::SambaPeer::kPassword + "\"};\n" + body,
                 "in.pdf");
  }

  // Members are destroyed in reverse order, so the desktop session with its mount ends before the
  // server does.
  std::unique_ptr<vidadi::testing::SambaPeer> samba_;
  std::unique_ptr<vidadi::testing::DesktopSession> desktop_;
};

TEST_F(SMBBatch, AFileIsWrittenReadListedNamedAndRemovedThroughTheMount) {
  const ProgramRun run = Run(R"(
    try { Net.SMB.list(SMB + "/"); } catch (e) { console.log("no login: " + e.message.indexOf("401")); }
    Net.SMB.write(SMB + "/notes.txt", "shared words", login);
    console.log("read: " + Net.SMB.read(SMB + "/notes.txt", login));
    var items = Net.SMB.list(SMB + "/", login);
    console.log("list: " + items.length + " " + items[0].name + " " + items[0].size);
    var where = Net.SMB.connect(SMB + "/notes.txt", login);
    console.log("back: " + (Net.SMB.urlOfPath(where.localPath) == SMB + "/notes.txt"));
    try { Net.SMB.read(SMB + "/../../etc/passwd", login); }
    catch (e) { console.log("climb: " + e.message); }
    Net.SMB.remove(SMB + "/notes.txt", login);
    console.log("left: " + Net.SMB.list(SMB + "/", login).length);
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("no login: "), std::string::npos) << run.out;
  // indexOf gives -1 when the message lacks 401, so this and the check above together demand a
  // refusal that names 401.
  EXPECT_EQ(run.out.find("no login: -1"), std::string::npos) << run.out;
  // One search across three lines also proves their order and that nothing was printed between
  // them. The size 12 is the length of "shared words".
  EXPECT_NE(run.out.find("read: shared words\nlist: 1 notes.txt 12\nback: true\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("climb: read: 404: the path climbs out of the share"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("left: 0"), std::string::npos) << run.out;
  // Looks in the server's own folder and not through the mount, so a removal that was merely
  // cached would show.
  EXPECT_FALSE(std::filesystem::exists(samba_->shareFolder() / "notes.txt"));
}

}  // namespace
}  // namespace verdant::e2e
