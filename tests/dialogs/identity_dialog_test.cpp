// The identity dialog in the real window: it shows and stores the host's
// identity, refuses a malformed e-mail address with an alert, and its
// don't-show-again box keeps it away where a flow asks for the identity.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "dialogs/identity_dialog.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Drives the identity dialog through the widgets a user would touch and checks the outcome in the
// host's identity fields and its don't-show flag. The dialog tests register a handler first and
// then call Run, which does not return until the handler has clicked a button or rejected the
// dialog. Identity and flag belong to the host and outlive a test, so the fixture resets them
// before and after. The address rule is tested on its own, without a window.
constexpr std::int32_t kName = 1;
constexpr std::int32_t kEmail = 3;
constexpr const char* kDontShowKey = "StampsIdentityDlg";

// The units are copied into the returned string before the CHostText that holds them goes out of
// scope. A null pointer from the host reads as an empty string.
std::u16string Field(std::int32_t field) {
  CHostText text;
  gHost.verdView->GetIdentityField(field, text.get());
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::u16string{} : std::u16string(units);
}

void SetField(std::int32_t field, const char* value) {
  CHostText text(value, HostTextForm::kUnicode, kUnicodeUTF8);
  gHost.verdView->SetIdentityField(field, text.get());
}

// A failed ASSERT leaves only this helper, so the handler that called it carries on after a
// missing item or one that is not a line edit.
void Fill(QDialog* dialog, const char* code, const QString& text) {
  auto* field = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, code));
  ASSERT_NE(field, nullptr) << code;
  field->setText(text);
}

class IdentityDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    SetField(kName, "");
    SetField(kEmail, "");
    gHost.verdView->PutDontShowAgain(kDontShowKey, 0);
  }
  // gtest destroys the fixture's members after TearDown, so the viewer is still there for these
  // calls.
  void TearDown() override {
    SetField(kName, "");
    SetField(kEmail, "");
    gHost.verdView->PutDontShowAgain(kDontShowKey, 0);
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

TEST(IdentityEmail, OnlyAnAddressWithADomainPasses) {
  struct Case {
    const char16_t* address;
    bool valid;
  };
  // An empty address passes, so the e-mail may be left out. ann@.example.com fails although its
  // second dot has text on both sides: the domain may not begin with a dot.
  for (const Case& c :
       {Case{u"", true}, Case{u"ann@example.com", true}, Case{u"a@b.c", true},
        Case{u"ann.example.com", false}, Case{u"@example.com", false},
        Case{u"ann@.example.com", false}, Case{u"ann@", false}, Case{u"ann@example", false},
        Case{u"ann@example.", false}, Case{u"ann@ex@ample.com", false}})
    EXPECT_EQ(CZDMIdentityDlg::IsValidEmail(c.address), c.valid)
        << std::string(c.address, c.address + std::char_traits<char16_t>::length(c.address));
}

TEST_F(IdentityDialogTest, WhatTheUserConfirmsBecomesTheIdentity) {
  SetField(kName, "Ann Example");
  viewer.AnswerDialog([](QDialog* dialog) {
    EXPECT_EQ(qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "Name"))->text(),
              QStringLiteral("Ann Example"));
    Fill(dialog, "Name", QStringLiteral("Bea Reviewer"));
    Fill(dialog, "Mail", QStringLiteral("bea@example.org"));
    ViewerDriver::ClickItem(dialog, "okay");
  });
  CZDMIdentityDlg dialog(false);
  EXPECT_TRUE(dialog.Run());
  EXPECT_EQ(Field(kName), u"Bea Reviewer");
  EXPECT_EQ(Field(kEmail), u"bea@example.org");
}

TEST_F(IdentityDialogTest, AMalformedAddressKeepsTheDialogOpenAndStoresNothing) {
  // Read back after SetUp cleared the name, so the test does not assume that a cleared field reads
  // as empty.
  const std::u16string systemName = Field(kName);
  int alerts = 0;
  viewer.AnswerDialog([&](QDialog* dialog) {
    Fill(dialog, "Name", QStringLiteral("Cleo"));
    Fill(dialog, "Mail", QStringLiteral("cleo@nowhere"));
    // Arranged before the click, because the alert opens during the click.
    viewer.AnswerMessageBox(QMessageBox::Ok);
    ViewerDriver::ClickItem(dialog, "okay");  // refused: the alert shows
    ++alerts;
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
  });
  CZDMIdentityDlg dialog(false);
  EXPECT_FALSE(dialog.Run());
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(Field(kName), systemName);
}

TEST_F(IdentityDialogTest, NoBandIsLeftWhereTheMessageOrCheckBoxIsNotShown) {
  // Gaps the layout leaves between rows, and around them; more is a band.
  constexpr int kMostGap = 16;
  for (const bool withCheckBox : {true, false}) {
    SCOPED_TRACE(withCheckBox ? "with the check box" : "without the check box");
    viewer.AnswerDialog([&](QDialog* dialog) {
      const QWidget* first = ViewerDriver::Item(dialog, "UNam");
      const QWidget* last = ViewerDriver::Item(dialog, withCheckBox ? "cbox" : "Dept");
      const QWidget* ok = ViewerDriver::Item(dialog, "okay");
      ASSERT_NE(first, nullptr);
      EXPECT_LE(first->y(), kMostGap) << "the first row starts at the top";
      EXPECT_EQ(ViewerDriver::Item(dialog, "cbox")->isVisible(), withCheckBox);
      // Positions count from the parent widget's top. If the last row ends at y 200, the button
      // may start at 216 at the latest.
      EXPECT_LE(ok->y() - (last->y() + last->height()), kMostGap) << "the buttons follow the rows";
      EXPECT_LE(ok->parentWidget()->height() - (ok->y() + ok->height()), kMostGap);
      ViewerDriver::ClickItem(dialog, "cncl");
    });
    CZDMIdentityDlg dialog(withCheckBox);
    EXPECT_FALSE(dialog.Run());
  }
}

TEST_F(IdentityDialogTest, DontShowAgainKeepsTheAskingFlowQuiet) {
  viewer.AnswerDialog([](QDialog* dialog) {
    ViewerDriver::ClickItem(dialog, "cbox");
    ViewerDriver::ClickItem(dialog, "okay");
  });
  CZDMIdentityDlg first;
  EXPECT_TRUE(first.Run());
  EXPECT_NE(gHost.verdView->GetDontShowAgain(kDontShowKey), 0);
  CZDMIdentityDlg second;  // shows nothing: a dialog would hang the test
  // Run answers false when nothing was shown, the same answer as for a cancelled dialog.
  EXPECT_FALSE(second.Run());
}

}  // namespace
}  // namespace vidadi
