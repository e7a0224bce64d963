// A dialog's text field given a text longer than itself shows the text's
// beginning (an author, a subject), not its end; one the user is typing in
// keeps its caret.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "host/widgets/toolkit_item.h"
#include "tests/support/viewer_driver.h"

namespace verdant::widgets {
namespace {

TEST(ToolkitField, ALongTextShowsItsBeginningUnlessBeingTyped) {
  verdant::testing::ViewerDriver viewer;  // the application
  const std::u16string subject =
      u"A subject that is long enough to run past the end of its field on the General tab";
  for (const bool typing : {false, true}) {
    SCOPED_TRACE(typing ? "being typed in" : "not in use");
    QWidget window;
    auto* field = new QLineEdit(&window);
    field->resize(120, field->sizeHint().height());
    ToolkitItem item(field, ItemKind::kField, 1, 0, nullptr);
    window.show();
    if (typing) {
      window.activateWindow();
      field->setFocus();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    item.SetText(subject);
    EXPECT_EQ(field->cursorPosition(), typing ? static_cast<int>(subject.size()) : 0);
  }
}

}  // namespace
}  // namespace verdant::widgets
