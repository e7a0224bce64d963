// The Report script object: its boxes and columns, a report that has left
// (saved) refusing to be finished again, a saved report readable as any
// new file is, a failed save saying why, and a report mailed through a
// real SMTP peer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "host/mail/mail_settings.h"
#include "host/runtime/prefs/preference_store.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/mail_server.h"

namespace {

// Each test hands a script to a batch run, then judges it by the exit status, the captured output
// and what is left on disk or at the mail peer.
class ReportObjectTest : public verdant::e2e::BatchFolderTest {
 protected:
  ReportObjectTest() : BatchFolderTest("report", 300) {}
};

TEST_F(ReportObjectTest, ColumnsAndFinishing) {
  const std::string out = Path("report.pdf");
  // The batch run inherits this mask, so a file created with the usual 0666 ends as 0666 & ~022 =
  // 0644, the mode checked at the end, whatever mask the tests were started with.
  const mode_t mask = umask(022);
  const auto run = Batch(
      "function number(f) { try { f(); return 'ok'; } catch (e) { return e.number; } }\n"
      "var r = new Report();\n"
      "console.log(r.columns.join(' '));\n"
      "r.columns = [200, 150, 150];\n"
      "console.log(r.columns.join(' '));\n"
      "r.columns = [300, 200, 100];\n"
      "console.log(r.columns.join(' '));\n"
      "r.columns = [];\n"
      "r.outdent(30);\n"
      "var at = r.writeText('Plain text');\n"
      "console.log(r.absIndent, at[0], at[2], at[3], at[1] < at[3]);\n"
      // Mailed without the user seeing it, a report needs an address.
      "console.log(number(function () { r.mail(false); }));\n"
      "console.log(number(function () { r.save('" +
          out +
          "'); }));\n"
          "console.log(number(function () { r.save('" +
          out +
          "'); }), r.writeText('late'));\n"
          "console.log(number(function () { new Report().save('relative.pdf'); }));\n"
          // A batch run has no printer: the report says so, the program goes on.
          "console.log(number(function () { new Report().print(false); }));\n",
      "in.pdf");
  // Put back before the first ASSERT, because a failing ASSERT returns from the test at once.
  umask(mask);
  ASSERT_EQ(run.status, 0) << run.err;
  // In script order: one column of 540 at first; the three widths then read back as 540 150 189,
  // and the second set of three leaves them unchanged. With the columns emptied, outdent(30) gives
  // an indent of -30 and the text box spans 36 to 576, again 540 wide. Mailing without an address
  // throws 3, the first save passes, the second throws 14 while writeText returns false, a
  // relative path throws 1 and printing throws 12.
  EXPECT_EQ(run.out,
            "540\n540 150 189\n540 150 189\n-30 36 576 756 true\n3\nok\n14 false\n1\n12\n");
  EXPECT_EQ(std::system(("qpdf --check '" + out + "' >/dev/null 2>&1").c_str()), 0);
  // A saved report is an ordinary new file, as a saved document is.
  EXPECT_EQ(std::filesystem::status(out).permissions(), std::filesystem::perms(0644));
}

TEST_F(ReportObjectTest, AFailedSaveNamesTheFileAndTheReason) {
  const std::string folder = Path("taken.pdf");
  // A folder already holding the target's name makes the save fail whatever rights the tests run
  // with, even as root.
  std::filesystem::create_directory(folder);
  const auto run = Batch("try { var r = new Report(); r.writeText('x'); r.save('" + folder +
                             "'); console.log('saved'); }\n"
                             "catch (e) { console.log(e.number, e.message); }\n",
                         "in.pdf");
  // The script catches the exception itself, so a failed save must still end the run with status
  // 0.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("12 "), std::string::npos) << run.out;
  EXPECT_NE(
      run.out.find("cannot save the report as " + folder + ": a folder where a file was wanted"),
      std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("host error"), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace

namespace {

TEST_F(ReportObjectTest, AMailedReportArrivesAsAPdfAndARefusedOneSaysWhy) {
  for (const auto mode :
       {verdant::testing::MailServerMode::kAccept, verdant::testing::MailServerMode::kRefuse}) {
    std::string why;
    auto server = verdant::testing::MailServer::Start({.mode = mode}, why);
    if (!server) VIDADI_PEER_MISSING(why);
    const std::filesystem::path config = Path("config");
    std::filesystem::create_directories(config / "verdant");
    // This process writes the settings through its own preference store, while the batch run looks
    // under XDG_CONFIG_HOME. Both have to lead to config/verdant/preferences, or the run would not
    // find the peer's port.
    verdant::UsePreferenceFile(config / "verdant" / "preferences");
    verdant::MailSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server->port();
    settings.security = verdant::MailSecurity::kNone;
    settings.sender = "reports@example.org";
    settings.timeoutSeconds = 5;
    verdant::WriteMailSettings(settings);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const auto run = Batch(
        "var r = new Report(); r.writeText('Quarterly figures');\n"
        "try { console.log(r.mail(false, 'lead@example.org', '', '', 'Figures', 'Here.')); }\n"
        "catch (e) { console.log(e.number, e.message); }\n"
        "try { r.mail(false, 'lead@example.org'); } catch (e) { console.log(e.number); }\n",
        "in.pdf");
    // Cleared before the ASSERT, so that a failed run does not leave the variable set for later
    // tests.
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(run.status, 0) << run.err;
    if (mode == verdant::testing::MailServerMode::kRefuse) {
      EXPECT_NE(run.out.find("12 mail: the report was not mailed"), std::string::npos) << run.out;
      EXPECT_NE(run.err.find("554"), std::string::npos) << "the server's answer: " << run.err;
      EXPECT_EQ(server->MessageCount(), 0);
      continue;
    }
    // The first mail returns true. The second throws 14, the same number that a second save gets.
    EXPECT_EQ(run.out, "true\n14\n") << "a mailed report is finished: " << run.err;
    ASSERT_TRUE(server->WaitForMessages(1, 10000));
    const auto mail = verdant::testing::ParseReceivedMail(server->Message(1));
    EXPECT_EQ(mail.Header("Subject"), "Figures");
    ASSERT_EQ(mail.attachments.size(), 1U);
    EXPECT_EQ(mail.attachments[0].name, "Report.pdf");
    EXPECT_TRUE(mail.attachments[0].bytes.starts_with("%PDF-"));
  }
}

}  // namespace
