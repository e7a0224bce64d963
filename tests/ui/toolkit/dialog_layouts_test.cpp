// Every dialog layout the plug-in ships, loaded as the toolkit loads it:
// each text, button and box shows its whole text inside its item, and each
// item lies inside its dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "host/runtime/core/resource_files.h"
#include "host/widgets/dialog_layout.h"
#include "host/widgets/toolkit_dialog.h"
#include "host/widgets/toolkit_item.h"
#include "tests/support/live_host.h"
#include "tests/support/viewer_driver.h"

namespace {

/// What of an item's text does not fit it, or empty.
std::string Overflow(const QWidget& widget) {
  constexpr int kSlack = 1;  // rounding of the text layout
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    // A label that shows a picture has no text to cut off, and an empty one can't overflow.
    if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
    // A wrapping label's height depends on its width, so it is asked for at the width it really
    // has; sizeHint would answer for a width of its own choosing.
    const int needed =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (needed > label->height() + kSlack)
      return "needs " + std::to_string(needed) + " high, has " + std::to_string(label->height());
    // Width is judged for unwrapped labels alone: wrapped text that is too wide breaks into more
    // lines and shows up as missing height above.
    if (!label->wordWrap() && label->sizeHint().width() > label->width() + kSlack)
      return "needs " + std::to_string(label->sizeHint().width()) + " wide";
    return {};
  }
  // Covers push buttons, check boxes and radio buttons alike. The size hint includes the frame or
  // the indicator, so the text has to fit beside them.
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    if (button->text().isEmpty()) return {};
    if (button->sizeHint().width() > button->width() + kSlack)
      return "needs " + std::to_string(button->sizeHint().width()) + " wide, has " +
             std::to_string(button->width());
    return {};
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    const int title = group->fontMetrics().horizontalAdvance(group->title());
    if (title > group->width()) return "its title needs " + std::to_string(title) + " wide";
  }
  return {};
}

TEST(DialogLayoutsTest, EveryTextFitsItsItemAndEveryItemItsDialog) {
  verdant::testing::ViewerDriver driver;
  // Has to come before CurrentResourceFolder and LoadDialog, which both go by the resource file in
  // use.
  verdant::UseResourceFile(verdant::OpenResourceMap(verdant::testing::PluginTestBundle()));
  const std::filesystem::path folder = verdant::CurrentResourceFolder() / "dialogs";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // An empty or wrong folder would let the loop below pass without having checked a single dialog.
  ASSERT_GT(files.size(), 10u);
  for (const auto& file : files) {
    // The file's name is the dialog's number, so 10020.json loads dialog 10020. A name that
    // doesn't start with a number makes stoi throw and fails the test.
    const auto number = static_cast<std::int32_t>(std::stoi(file.stem().string()));
    const auto dialog = verdant::widgets::LoadDialog(number, 0, nullptr);
    const QRect inside = dialog->content()->rect();
    for (QWidget* widget : dialog->content()->findChildren<QWidget*>()) {
      const auto* item = verdant::widgets::ToolkitItem::Of(widget);
      // The search is recursive and also finds the inner parts of composite widgets; those belong
      // to no item and aren't measured.
      if (item == nullptr) continue;
      const std::string where = file.filename().string() + " item " +
                                std::to_string(item->number()) + " \"" +
                                widget->objectName().toStdString() + "\"";
      const std::string overflow = Overflow(*widget);
      EXPECT_TRUE(overflow.empty()) << where << ": " << overflow;
      // An item may sit inside another widget, so its place is mapped to the dialog's content
      // before the two are compared.
      const QRect frame(widget->mapTo(dialog->content(), QPoint(0, 0)), widget->size());
      EXPECT_TRUE(inside.contains(frame)) << where << " lies outside its dialog";
    }
  }
  // The resource file in use is shared by the whole process, so the host's is put back for the
  // tests that follow.
  verdant::UseResourceFile(verdant::kHostResourceFile);
}

// A "lines" item is an editor of several lines: the e-mail review's
// message takes a line break where a single-line field would drop it.
TEST(DialogLayoutsTest, TheReviewMessageIsAnEditorOfSeveralLines) {
  constexpr std::int32_t kEmailReview = 10020;
  verdant::testing::ViewerDriver driver;
  verdant::UseResourceFile(verdant::OpenResourceMap(verdant::testing::PluginTestBundle()));
  const auto dialog = verdant::widgets::LoadDialog(kEmailReview, 0, nullptr);
  const verdant::widgets::ToolkitItem* message = dialog->ItemCoded(VerdFourCC("boet"));
  ASSERT_NE(message, nullptr);
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(message->widget()), nullptr);
  const verdant::widgets::ToolkitItem* subject = dialog->ItemCoded(VerdFourCC("sube"));
  ASSERT_NE(subject, nullptr);
  EXPECT_NE(qobject_cast<QLineEdit*>(subject->widget()), nullptr) << "a field stays one line";
  verdant::UseResourceFile(verdant::kHostResourceFile);
}

// A group of radio buttons is one tab stop: Tab enters it at the chosen
// button, the arrows move the choice, and the next Tab leaves the group.
TEST(DialogLayoutsTest, TabEntersARadioGroupAtItsChosenButton) {
  constexpr std::int32_t kSummarize = 10001;
  verdant::testing::ViewerDriver driver;
  verdant::UseResourceFile(verdant::OpenResourceMap(verdant::testing::PluginTestBundle()));
  const auto dialog = verdant::widgets::LoadDialog(kSummarize, 0, nullptr);
  // Taking an array of five chars, four and the closing zero, makes a code of the wrong length a
  // compile error. A missing item and one that isn't a radio button both give null.
  const auto radio = [&](const char(&code)[5]) {
    const verdant::widgets::ToolkitItem* item = dialog->ItemCoded(VerdFourCC(code));
    return item == nullptr ? nullptr : qobject_cast<QRadioButton*>(item->widget());
  };
  QRadioButton* small = radio("ssml");
  QRadioButton* medium = radio("smed");
  QRadioButton* large = radio("slrg");
  ASSERT_TRUE(small != nullptr && medium != nullptr && large != nullptr);
  // The middle button is chosen on purpose: a Tab that simply went to the first or last of the
  // group would fail, and Down still has a button to move to.
  medium->setChecked(true);
  dialog->show();
  dialog->activateWindow();
  // Keys go to the focus widget, and there is none until the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  // Walk the tab chain from the start until it reaches the group.
  QWidget* focused = nullptr;
  // The limit ends the walk if Tab never reaches the group; the check after it then fails instead
  // of the test hanging.
  for (int step = 0; step < 40; ++step) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(),
                    Qt::Key_Tab);
    focused = QApplication::focusWidget();
    if (focused == small || focused == medium || focused == large) break;
  }
  EXPECT_EQ(focused, medium) << "Tab lands on the chosen button";
  QTest::keyClick(medium, Qt::Key_Down);
  EXPECT_TRUE(large->isChecked()) << "Down moves the choice";
  EXPECT_EQ(QApplication::focusWidget(), large);
  QTest::keyClick(large, Qt::Key_Tab);
  QWidget* next = QApplication::focusWidget();
  EXPECT_TRUE(next != small && next != medium && next != large) << "the next Tab leaves the group";
  // The choice has moved since the group was first entered, so the way back has to end on `large`
  // and not on `medium`.
  QTest::keyClick(next, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), large) << "Shift+Tab comes back to the chosen button";
  verdant::UseResourceFile(verdant::kHostResourceFile);
}

}  // namespace
