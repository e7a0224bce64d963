// Clicking the Stamp tool's button, or choosing a stamp in the Stamps menu
// or the palette, chooses the tool and then asks for the identity a stamp will carry when
// the user has none. A program of its own, with a Japanese interface: the
// identity's name is then its last name, which the system never supplies,
// so a test machine's account name cannot stand in for it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QToolButton>

#include <cstdlib>
#include <string>

#include "core/host/host_tables.h"
#include "features/stamps/palette/stamps_palette.h"
#include "host/bars/menus/host_commands.h"
#include "host/widgets/host_view.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/identity_fields.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

constexpr std::int32_t kLastName = 7;
constexpr const char* kDontShowKey = "StampsIdentityDlg";

void SetLastName(const char* value) { testing::SetIdentityField(kLastName, value); }

/// Lets the event loop run until everything posted before now has run.
void RunPostedCalls() {
  bool ran = false;
  gHost.verdViewUI->PostDeferredCall([](void* done) { *static_cast<bool*>(done) = true; }, &ran);
  while (!ran) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

SXAtom ActiveToolType() {
  VerdToolRecord* tool = gHost.verdView->GetActiveTool();
  return tool == nullptr ? kNullAtom : tool->GetType(tool);
}

TEST(StampIdentityCheck, AskedForOnlyWhileTheIdentityHasNoName) {
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  // Tests beside this one add and remove stamps of the user.
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  SetLastName("");
  gHost.verdView->PutDontShowAgain(kDontShowKey, 0);
  const SXAtom stamp = gHost.core->InternAtom("Stamp");
  const SXAtom hand = gHost.core->InternAtom("Hand");
  QAction* button = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:Stamp"));
  ASSERT_NE(button, nullptr);

  // Every identity dialog is counted and cancelled ("LNam": the last name).
  int asked = 0;
  const auto countAndCancel = [&] {
    ViewerDriver::AnswerDialogWith("LNam", [&](QDialog* dialog) {
      ++asked;
      dialog->reject();
    });
  };
  struct Case {
    const char* how;
    const char* lastName;
    int dontShowAgain;
    int asks;
  };
  for (const Case& c : {Case{"no name", "", 0, 1}, Case{"a name", "Example", 0, 0},
                        Case{"told not to ask", "", 1, 0}}) {
    SCOPED_TRACE(c.how);
    SetLastName(c.lastName);
    gHost.verdView->PutDontShowAgain(kDontShowKey, c.dontShowAgain);
    ASSERT_TRUE(gHost.verdView->ActivateToolOfType(hand, false));
    asked = 0;
    countAndCancel();
    button->trigger();
    EXPECT_EQ(ActiveToolType(), stamp) << "the tool is chosen before the question";
    RunPostedCalls();
    EXPECT_EQ(asked, c.asks);
    EXPECT_EQ(ActiveToolType(), stamp) << "cancelling the question keeps the tool";
  }

  // A stamp chosen in the menu goes through the button.
  SetLastName("");
  gHost.verdView->PutDontShowAgain(kDontShowKey, 0);
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(hand, false));
  asked = 0;
  countAndCancel();
  // By name: the window's items of the menu may be a rebuild behind.
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:Stamp:SBDraft"), verdant::CommandOutcome::kRan);
  RunPostedCalls();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ActiveToolType(), stamp);

  // So does a picture clicked in the stamps palette.
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  palette.Show();
  ASSERT_FALSE(palette.ShownStamps().empty());
  auto* picture = qobject_cast<QToolButton*>(
      verdant::widgets::HostView::From(palette.PictureOf(palette.ShownStamps().front()), "test")
          .widget());
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(hand, false));
  asked = 0;
  countAndCancel();
  picture->click();
  RunPostedCalls();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ActiveToolType(), stamp);
  CVXStampsPalette::Release();

  SetLastName("");
  gHost.verdView->PutDontShowAgain(kDontShowKey, 0);
}

}  // namespace
}  // namespace vidadi
