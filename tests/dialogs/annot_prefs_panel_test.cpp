// The Commenting page in the real Preferences window: what it shows comes
// from the stores, and only OK writes what the user changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace {

using verdant::testing::ViewerDriver;
using vidadi::CAgg;
using vidadi::CVXPrefMgr;

// A preference that was never stored comes back empty and counts as on, so the tests also work
// with a fresh preferences file.
bool SideNotes() {
  CAgg& value = CVXPrefMgr::Instance().GetValue("sideNotes");
  return value.GetKind() == vidadi::kAggEmpty || value.AsBool();
}

// The value is a fraction, while the window shows percent: 0.5 appears as "50". One never stored
// counts as fully opaque.
double PopupOpacity() {
  CAgg& value = CVXPrefMgr::Instance().GetHostPrefById(kVerdPrefPopupOpacity);
  return value.GetKind() == vidadi::kAggEmpty ? 1.0 : value.AsDouble();
}

void Press(QDialog* window, QDialogButtonBox::StandardButton which) {
  window->findChild<QDialogButtonBox*>()->button(which)->click();
}

/// Types into an editable pop-up and leaves it, as the user does.
void Type(QDialog* window, QComboBox* field, const QString& text) {
  // Keyboard focus takes effect only in the active window, so the window is made active before the
  // field is given focus.
  QApplication::setActiveWindow(window);
  field->lineEdit()->setFocus();
  // Selecting everything makes the typed text replace the old: "60" over "50" gives "60", not
  // "5060".
  field->lineEdit()->selectAll();
  QTest::keyClicks(field->lineEdit(), text);
  ViewerDriver::Item(window, "side")->setFocus();  // leaving the field ends the edit
}

class AnnotPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The viewer is opened before the preferences are read, and both values are saved before a
    // test changes them.
    driver_.Open(samples_.WithPages(1));
    side_ = SideNotes();
    opacity_ = PopupOpacity();
  }
  // The preferences are the user's: put back what the test changed.
  void TearDown() override {
    CVXPrefMgr::Instance().SetValue("sideNotes", CAgg(side_));
    CVXPrefMgr::Instance().SetHostPrefById(kVerdPrefPopupOpacity, CAgg(opacity_));
  }

  /// Shows the window on the Commenting page and hands it to `answer`.
  void WithPage(std::function<void(QDialog*)> answer) {
    // The answer is set up before the command is given, because the window opens, is answered and
    // closes while the command runs.
    driver_.AnswerDialog([answer](QDialog* window) {
      auto* pages = window->findChild<QListWidget*>(QStringLiteral("pageList"));
      const auto found = pages->findItems(QStringLiteral("Commenting"), Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      pages->setCurrentItem(found.front());
      answer(window);
    });
    driver_.Command("Preferences");
    // Failures inside the driver are only collected there; without this loop the test would pass
    // in spite of them.
    for (const QString& failure : driver_.failures()) ADD_FAILURE() << failure.toStdString();
  }

  // Members are destroyed in reverse order, so the viewer goes before the sample files it has
  // open.
  verdant::testing::SamplePdfs samples_;
  ViewerDriver driver_;
  bool side_ = true;
  double opacity_ = 1.0;
};

TEST_F(AnnotPrefsTest, OKStoresTheUsersChanges) {
  // A stored value other than the default shows that the page reads the store and does not just
  // start at 100.
  CVXPrefMgr::Instance().SetHostPrefById(kVerdPrefPopupOpacity, CAgg(0.5));
  const bool side = SideNotes();
  // What the window showed is noted in flags and checked after it has closed, so a failed check
  // cannot leave it open.
  bool shownAsStored = false;
  bool typedJoinedTheList = false;
  WithPage([&](QDialog* window) {
    auto* sideBox = qobject_cast<QCheckBox*>(ViewerDriver::Item(window, "side"));
    auto* opacity = qobject_cast<QComboBox*>(ViewerDriver::Item(window, "opaq"));
    shownAsStored = sideBox != nullptr && opacity != nullptr && sideBox->isChecked() == side &&
                    opacity->currentText() == QStringLiteral("50");
    // Cancelling here closes the window and keeps the steps below from using a field that was not
    // found.
    if (!shownAsStored) {
      Press(window, QDialogButtonBox::Cancel);
      return;
    }
    ViewerDriver::ClickItem(window, "side");
    Type(window, opacity, QStringLiteral("60"));
    // A typed value that was not on offer is added to the list as well as shown in the field.
    typedJoinedTheList = opacity->findText(QStringLiteral("60")) >= 0 &&
                         opacity->currentText() == QStringLiteral("60");
    Press(window, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(shownAsStored);
  EXPECT_TRUE(typedJoinedTheList);
  EXPECT_EQ(SideNotes(), !side);
  EXPECT_NEAR(PopupOpacity(), 0.6, 1e-4);  // the host keeps it in fixed point
}

TEST_F(AnnotPrefsTest, CancelStoresNothingAndOutOfRangeIsHeldToIt) {
  // 0.75 differs from both the typed 250 and the 100 it is held to, so storing either by mistake
  // would be noticed.
  CVXPrefMgr::Instance().SetHostPrefById(kVerdPrefPopupOpacity, CAgg(0.75));
  const bool side = SideNotes();
  QString clamped;
  WithPage([&](QDialog* window) {
    ViewerDriver::ClickItem(window, "side");
    auto* opacity = qobject_cast<QComboBox*>(ViewerDriver::Item(window, "opaq"));
    Type(window, opacity, QStringLiteral("250"));
    // The limit is applied when the field is left, which Type does at its end, so the text is read
    // after that: 250 has become 100.
    clamped = opacity->currentText();
    Press(window, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(clamped, QStringLiteral("100"));
  EXPECT_EQ(SideNotes(), side);
  EXPECT_NEAR(PopupOpacity(), 0.75, 1e-4);
}

}  // namespace
