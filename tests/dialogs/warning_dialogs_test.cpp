// The warning with its don't-show-again box and the server login dialog, in
// the real window.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <string>

#include "core/host/host_tables.h"
#include "dialogs/authorization_dialog.h"
#include "dialogs/warning_dialog.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Each test starts with a one-page sample open and a 0 stored for kMessage, so the first warning
// it raises is shown. The dialogs run modally inside the call under test, so a test first leaves
// its answer with the viewer and then makes the call.
class WarningDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    gHost.verdView->PutDontShowAgain(Key().c_str(), 0);
  }
  // The stored answer lives in gHost's view, not in the fixture. A 1 left behind by the OK case
  // would keep this warning from showing in whatever runs next.
  void TearDown() override { gHost.verdView->PutDontShowAgain(Key().c_str(), 0); }
  // The key is the message's string id as an unsigned decimal number. The dialog must build the
  // same key, which the first test checks through dontShowKey(); otherwise the resets would clear
  // an entry it does not read.
  static std::string Key() { return std::to_string(static_cast<std::uint32_t>(kMessage)); }

  static constexpr StringId kMessage = IDS_DONT_SHOW_AGAIN;
  // Declared before viewer and so destroyed after it: the sample outlasts the viewer that has it
  // open.
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

TEST_F(WarningDialogsTest, ATickedBoxIsKeptOnlyByOKAndThenAnswersAtOnce) {
  struct Case {
    bool ok;
    std::int32_t answer;
    std::int32_t stored;
  };
  // The order matters. Cancel goes first and has to leave 0 stored, or the second warning would
  // not come up; OK then leaves the 1 that the last expectation relies on.
  for (const Case& c : {Case{false, kZDMCancelItem, 0}, Case{true, kZDMOKItem, 1}}) {
    QString title;
    viewer.AnswerDialog([&](QDialog* dialog) {
      title = dialog->windowTitle();
      // The box is ticked in both cases, so the closing button alone decides whether the tick is
      // stored.
      ViewerDriver::ClickItem(dialog, "dns ");
      ViewerDriver::ClickItem(dialog, c.ok ? "okay" : "cncl");
    });
    CZDMWarningDlg warning(kMessage, IDS_WARNING, kZDMOKItem);
    EXPECT_EQ(warning.dontShowKey(), Key());
    EXPECT_EQ(warning.Run(), c.answer);
    EXPECT_EQ(title, QStringLiteral("Warning"));
    EXPECT_EQ(gHost.verdView->GetDontShowAgain(Key().c_str()), c.stored);
  }
  // A shown dialog would end with OK or Cancel, never with the default 7.
  EXPECT_EQ(CZDMWarningDlg(kMessage, IDS_WARNING, 7).Run(), 7);
}

TEST_F(WarningDialogsTest, TheLoginDialogHidesThePasswordAndHandsBackWhatWasTyped) {
  // The realm has 300 characters and its label must hold 255, so the last 45 are cut off.
  const std::string longRealm(300, 'r');
  viewer.AnswerDialog([&](QDialog* dialog) {
    EXPECT_EQ(qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "srvr"))->text(),
              QStringLiteral("reviews.vidadi.example"));
    EXPECT_EQ(qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "rsrc"))->text().size(), 255);
    auto* password = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name"))->setText(QStringLiteral("ann"));
    password->setText(QStringLiteral("s3cret"));
    ViewerDriver::ClickItem(dialog, "okay");
  });
  char* user = nullptr;
  char* password = nullptr;
  // On success the caller owns both strings and gives them back through gHost.support->Free.
  ASSERT_TRUE(
      RunAuthorizationDialog("reviews.vidadi.example", longRealm.c_str(), &user, &password));
  EXPECT_STREQ(user, "ann");
  EXPECT_STREQ(password, "s3cret");
  gHost.support->Free(user);
  gHost.support->Free(password);

  viewer.RejectDialog();
  char* noUser = nullptr;
  char* noPassword = nullptr;
  // The fifth argument counts the attempts: at 1 the dialog comes up and is rejected, at 4 the
  // call fails without one. A refusal leaves the pointers null, so there is nothing to free.
  EXPECT_FALSE(AskServerCredentials("server", "realm", &noUser, &noPassword, 1, nullptr, nullptr));
  EXPECT_EQ(noUser, nullptr);
  // After three attempts the dialog is not shown again.
  EXPECT_FALSE(AskServerCredentials("server", "realm", &noUser, &noPassword, 4, nullptr, nullptr));
}

TEST_F(WarningDialogsTest, TheShareLoginShowsOnlyTheRowsItNeedsAndHandsBackTheAnswer) {
  struct Case {
    bool refused, asksDomain, offersKeep;
  };
  int lastButtonTop = 0;
  // The sparse question has to come first, because each pass expects its buttons lower than those
  // of the pass before.
  for (const Case& c : {Case{false, false, false}, Case{true, true, true}}) {
    LoginQuestion question;
    question.server = "files.vidadi.example";
    question.realm = "reviews";
    question.realmLabel = IDS_AUTH_SHARE;
    question.refused = c.refused;
    question.asksDomain = c.asksDomain;
    question.offersKeep = c.offersKeep;
    question.domain = "WORKGROUP";
    question.user = "ann";
    int buttonTop = 0;
    // Visibility and geometry are read while the dialog is up; buttonTop carries the position out
    // for the comparison after the run.
    viewer.AnswerDialog([&](QDialog* dialog) {
      const auto shown = [&](const char* code) {
        return ViewerDriver::Item(dialog, code)->isVisible();
      };
      EXPECT_EQ(shown("rfsd"), c.refused);
      EXPECT_EQ(shown("domn"), c.asksDomain);
      EXPECT_EQ(shown("keep"), c.offersKeep);
      EXPECT_EQ(qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "rlmL"))->text(),
                QStringLiteral("Share:"));
      EXPECT_EQ(qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name"))->text(),
                QStringLiteral("ann"));
      if (c.asksDomain) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "domn"))->text(),
                  QStringLiteral("WORKGROUP"));
      }
      // Every row shown lies inside the dialog.
      buttonTop = ViewerDriver::Item(dialog, "okay")->geometry().top();
      EXPECT_LE(ViewerDriver::Item(dialog, "okay")->geometry().bottom(), dialog->height());
      qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd"))->setText(QStringLiteral("pw"));
      if (c.offersKeep) ViewerDriver::ClickItem(dialog, "keep");
      ViewerDriver::ClickItem(dialog, "okay");
    });
    ASSERT_TRUE(RunLoginDialog(question));
    EXPECT_TRUE(question.shown);
    // The question carries values both ways: the user name filled in beforehand comes back as it
    // was, the password as typed.
    EXPECT_EQ(question.user, "ann");
    EXPECT_EQ(question.password, "pw");
    EXPECT_EQ(question.keep, c.offersKeep);
    // Hidden rows leave no gap: the fuller question puts the buttons lower.
    EXPECT_GT(buttonTop, lastButtonTop);
    lastButtonTop = buttonTop;
  }
  LoginQuestion cancelled;
  cancelled.server = "files.vidadi.example";
  viewer.RejectDialog();
  EXPECT_FALSE(RunLoginDialog(cancelled));
  // The flag tells that the dialog came up, not that it was accepted, so it is set after a cancel
  // too.
  EXPECT_TRUE(cancelled.shown);
}

}  // namespace
}  // namespace vidadi
