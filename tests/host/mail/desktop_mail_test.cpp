// Mail with no server set goes to the desktop's mail client through
// xdg-email; here a stand-in xdg-email on the PATH records what it was
// given and whether the attachment was there when it ran.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/tables/send_mail_served.h"
#include "tests/host/mail/mail_fixture.h"

namespace {

using namespace verdant;
using namespace verdant::testing;
namespace fs = std::filesystem;

// Drives the send-mail table with no mail server set, so that sending hands the mail to a desktop
// program in another process. The tests each point the preferences at a scratch folder and put
// small shell scripts first on the PATH; the scripts leave files in that folder, and the tests
// read those files to learn what happened. PATH, TMPDIR and XDG_DATA_HOME belong to the whole
// process, so they are set before the table is called and put back afterwards.
const SendMailTable& Mail() { return SendMailServed().table; }

// A file that cannot be opened reads as an empty string, so a script that never ran shows up as a
// failed comparison, not as an exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Puts programs of our own first on the PATH while it lives.
class StandInPrograms {
 public:
  explicit StandInPrograms(const fs::path& folder) : folder_(folder / "bin") {
    fs::create_directories(folder_);
    path_ = std::getenv("PATH");
    // The old PATH stays behind the new folder: the scripts still need the system's cp and touch,
    // while a name found in both places resolves to ours.
    setenv("PATH", (folder_.string() + ":" + path_).c_str(), 1);
  }
  ~StandInPrograms() { setenv("PATH", path_.c_str(), 1); }
  void Add(const std::string& name, const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is complete, and no
    // longer open for writing, before anything runs it.
    std::ofstream(folder_ / name) << "#!/bin/sh\n" << script;
    fs::permissions(folder_ / name, fs::perms::owner_all);
  }

 private:
  fs::path folder_;
  std::string path_;
};

TEST(DesktopMail, WithoutAServerTheMailGoesToTheDesktopClientWithItsAttachment) {
  const MailScratch scratch("desktop");
  const fs::path& folder = scratch.path();
  // Default settings name no server, and that alone selects the desktop route.
  UseMailSettings(folder, MailSettings{});
  StandInPrograms programs(folder);
  const fs::path noted = folder / "arguments";
  const fs::path seen = folder / "attachment-seen";
  // One argument a line; the attachment is copied while it runs, as a
  // mail client reads it.
  programs.Add("xdg-email",
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + noted.string() +
                   "'\nwhile [ $# -gt 0 ]; do\n  if [ \"$1\" = --attach ]; then cp \"$2\" '" +
                   seen.string() + "'; fi\n  shift\ndone\n");
  const fs::path file = folder / "review.fdf";
  std::ofstream(file, std::ios::binary) << "%FDF-1.2\nbytes\n";
  MailCabinet mail;
  mail.Text("to", "Renée <renee@example.org>, second@example.org")
      .Text("cc", "copy@example.org")
      .Text("subject", "Bitte prüfen")
      .Text("message", "Line one\nline two")
      .Attachment(file);
  Mail().SendMail(mail.get());
  fs::remove(file);  // the caller's file goes at once: the client has its own copy
  std::istringstream lines(ReadFile(noted));
  std::vector<std::string> args;
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  // One line each for --utf8, two for --cc, two for --subject, three for --body (its text holds a
  // line break) and two for --attach make ten, indices 0 to 9. The check must stop the test here,
  // since args[9] and begin() + 10 below need that many.
  ASSERT_GE(args.size(), 10U) << ReadFile(noted);
  EXPECT_EQ(args[0], "--utf8");
  EXPECT_EQ(args[1], "--cc");
  EXPECT_EQ(args[2], "copy@example.org");
  EXPECT_EQ(args[3], "--subject");
  EXPECT_EQ(args[4], "Bitte prüfen");
  EXPECT_EQ(args[5], "--body");
  EXPECT_EQ(args[6], "Line one");
  EXPECT_EQ(args[7], "line two");
  EXPECT_EQ(args[8], "--attach");
  const fs::path copy = args[9];
  EXPECT_EQ(copy.filename(), "review.fdf");
  EXPECT_NE(copy.parent_path(), folder);
  // The comparison is exact: owner read, write and search, and no bit for group or others.
  EXPECT_EQ(fs::status(copy.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(ReadFile(seen), "%FDF-1.2\nbytes\n");
  EXPECT_EQ(std::vector<std::string>(args.begin() + 10, args.end()),
            (std::vector<std::string>{"renee@example.org", "second@example.org"}));
  // After a successful send the copy stays, because the client may still be reading it, so the
  // test removes its folder itself.
  fs::remove_all(copy.parent_path());
  fs::remove_all(folder);
}

TEST(DesktopMail, AClientThatFailsOrAnAddressLikeAnOptionIsAnError) {
  const MailScratch scratch("desktop-fails");
  const fs::path& folder = scratch.path();
  UseMailSettings(folder, MailSettings{});
  StandInPrograms programs(folder);
  const fs::path ran = folder / "ran";
  // The marker file tells a client that ran and failed from one that was never started; the exit
  // status 3 is the failure.
  programs.Add("xdg-email", "touch '" + ran.string() + "'\nexit 3\n");
  // The attachment's private copy goes with a mail that was not sent.
  const fs::path temp = folder / "temp";
  fs::create_directories(temp);
  // Kept as a string because setenv may invalidate the pointer getenv gave. Unset and empty both
  // become "", and both end in unsetenv below.
  const std::string previousTemp = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
  // Set only after the scratch folder was made, so the one thing that can appear in this empty
  // folder is the attachment's copy.
  setenv("TMPDIR", temp.c_str(), 1);
  std::ofstream(folder / "review.fdf", std::ios::binary) << "%FDF-1.2\n";
  MailCabinet mail;
  mail.Text("to", "reviewer@example.org").Attachment(folder / "review.fdf");
  try {
    Mail().SendMail(mail.get());
    ADD_FAILURE() << "a failing mail client counts as sent";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrMailNotSent);
    EXPECT_NE(error.detail().find("no mail client"), std::string::npos) << error.detail();
  }
  if (previousTemp.empty())
    unsetenv("TMPDIR");
  else
    setenv("TMPDIR", previousTemp.c_str(), 1);
  EXPECT_TRUE(fs::exists(ran));
  EXPECT_TRUE(fs::is_empty(temp)) << "the unsent attachment's copy was left";
  // The marker of the first send must go, or the last check would find it and blame the second
  // send.
  fs::remove(ran);
  MailCabinet option;
  // Passed on unchanged, this text would be read by the client as an option that attaches a file.
  option.Text("to", "--attach=/etc/shadow");
  try {
    Mail().SendMail(option.get());
    ADD_FAILURE() << "an option was passed as an address";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrMailNotSent);
  }
  EXPECT_FALSE(fs::exists(ran));  // refused before the client was started
  fs::remove_all(folder);
}

TEST(DesktopMail, ClientNameIsTheConfiguredOneElseTheDesktopsHandlerOfMailto) {
  const MailScratch scratch("client-name");
  const fs::path& folder = scratch.path();
  StandInPrograms programs(folder);
  // Answers only when the third argument asks for the mailto handler, as in "query default
  // x-scheme-handler/mailto"; for anything else it prints nothing and fails.
  programs.Add("xdg-mime", "[ \"$3\" = x-scheme-handler/mailto ] && echo stand-in-mail.desktop\n");
  fs::create_directories(folder / "data" / "applications");
  std::ofstream(folder / "data" / "applications" / "stand-in-mail.desktop")
      << "[Desktop Entry]\nType=Application\nName=Stand-in Mail\nExec=true\n";
  const char* data = std::getenv("XDG_DATA_HOME");
  // After setenv the pointer serves only to tell unset from set, so the value is copied here; an
  // empty but set variable is restored as empty.
  const std::string previous = data != nullptr ? data : "";
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  char name[256];
  UseMailSettings(folder, MailSettings{});
  Mail().ClientName(name, sizeof name);
  EXPECT_STREQ(name, "Stand-in Mail");
  MailSettings named;
  named.clientName = "Example Mail Pro";
  // The handler is still in place, so this shows that the configured name wins over it.
  UseMailSettings(folder, named);
  Mail().ClientName(name, sizeof name);
  EXPECT_STREQ(name, "Example Mail Pro");
  // Five bytes hold four characters and the terminating null, so "Example Mail Pro" is cut to
  // "Exam".
  char small[5];
  Mail().ClientName(small, sizeof small);
  EXPECT_STREQ(small, "Exam");
  if (data != nullptr)
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  fs::remove_all(folder);
}

}  // namespace
