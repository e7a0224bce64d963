// A message bar's row is as tall as its wrapped message, in a light and a
// dark palette and in a larger font, so no line of it is cut off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "host/viewer/messagebar/message_bar_view.h"

namespace verdant {
namespace {

MessageBarItem EmailReviewItem() {
  MessageBarItem item;
  item.name = "EmailReview";
  item.active = true;
  item.description = QStringLiteral(
      "\u201Cplan.pdf\u201D is in an e-mail review. Add your comments, then send them back to "
      "the initiator.");
  item.instructions = QStringLiteral(
      "Send Comments to Review Initiator, in the Comment button's menu, mails them back.");
  item.taskPanel = "EmailReview";
  return item;
}

TEST(MessageBarView, EveryLineOfAWrappedMessageShowsWhateverTheWidthPaletteOrFont) {
  int argc = 1;
  char name[] = "verdant_viewer_messagebar_tests";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  struct Case {
    int width;
    bool dark;
    int pointSize;
  };
  for (const Case& c : {Case{1100, false, 0}, Case{640, false, 0}, Case{420, true, 0},
                        Case{640, true, 13}, Case{420, false, 12}}) {
    SCOPED_TRACE(testing::Message() << c.width << (c.dark ? " dark " : " light ") << c.pointSize);
    QWidget pane;
    if (c.dark) {
      QPalette dark;
      dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
      dark.setColor(QPalette::WindowText, Qt::white);
      dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
      pane.setPalette(dark);
    }
    if (c.pointSize > 0) {
      QFont font = pane.font();
      font.setPointSize(c.pointSize);
      pane.setFont(font);
    }
    auto* column = new QVBoxLayout(&pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bars = new MessageBarView(&pane, [](const std::string&) {});
    column->addWidget(bars);
    column->addWidget(new QWidget(&pane), 1);  // the pages
    bars->Show({EmailReviewItem()});
    pane.resize(c.width, 600);
    pane.show();
    QApplication::processEvents();
    auto* text = bars->findChild<QLabel*>(QStringLiteral("messageBarText"));
    ASSERT_NE(text, nullptr);
    const int lines = text->heightForWidth(text->width()) / text->fontMetrics().lineSpacing();
    EXPECT_GE(lines, 2);  // the instructions are a line of their own
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    const QWidget* row = text->parentWidget();
    EXPECT_GE(row->height(), text->geometry().bottom());
    EXPECT_GE(bars->height(), row->geometry().bottom());
  }
}

}  // namespace
}  // namespace verdant
