// A message bar's row is as tall as its wrapped message, in a light and a
// dark palette and in a larger font, so no line of it is cut off; a row
// whose toolbar shows no button leaves the message the whole row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

#include "host/bars/toolbars/toolbar_registry.h"
#include "host/runtime/core/atom_table.h"
#include "host/viewer/messagebar/message_bar_view.h"

namespace verdant {
namespace {

// Puts a MessageBarView above a stretching widget in an offscreen pane and compares the sizes the
// layout gives with what the wrapped text needs. Every test first makes its own application, since
// widgets and fonts cannot be used without one. Where an item names a toolbar, the bar finds it in
// the shared registry, and the button's visible procedure decides whether the toolbar takes part
// of the row.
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

/// The offscreen application of one test.
struct TestApplication {
  // Members are initialised in the order they are declared, so this one has to stay above the
  // application.
  bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");  // before the application
  // QApplication keeps a reference to argc and the argv pointer, so both are members and live as
  // long as the application does.
  int argc = 1;
  char name[32] = "verdant_viewer_messagebar_tests";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

TEST(MessageBarView, EveryLineOfAWrappedMessageShowsWhateverTheWidthPaletteOrFont) {
  const TestApplication application;
  struct Case {
    int width;
    bool dark;
    // 0 leaves the pane's own font size as it is.
    int pointSize;
  };
  for (const Case& c : {Case{1100, false, 0}, Case{640, false, 0}, Case{420, true, 0},
                        Case{640, true, 13}, Case{420, false, 12}}) {
    SCOPED_TRACE(testing::Message() << c.width << (c.dark ? " dark " : " light ") << c.pointSize);
    // Made anew for each case. The view and the filler are its children and go with it, so no
    // palette or font carries over to the next case.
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
    // The stretch of 1 gives this widget the spare height, so the bar gets only the height it asks
    // for.
    column->addWidget(new QWidget(&pane), 1);  // the pages
    bars->Show({EmailReviewItem()});
    pane.resize(c.width, 600);
    pane.show();
    QApplication::processEvents();
    auto* text = bars->findChild<QLabel*>(QStringLiteral("messageBarText"));
    ASSERT_NE(text, nullptr);
    // The height the text needs at its present width, counted in lines: 54 pixels at a spacing of
    // 18 make 3.
    const int lines = text->heightForWidth(text->width()) / text->fontMetrics().lineSpacing();
    EXPECT_GE(lines, 2);  // the instructions are a line of their own
    // Compares the height given with the height needed; anything less would cut off the last line.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    const QWidget* row = text->parentWidget();
    // The label's geometry is in its row's coordinates and the row's is in the bar's, so each box
    // is checked against the one around it.
    EXPECT_GE(row->height(), text->geometry().bottom());
    EXPECT_GE(bars->height(), row->geometry().bottom());
  }
}

// Reads the test's own flag at each call, so the flag has to live until the button is released.
bool Answer(void* data) { return *static_cast<bool*>(data); }

TEST(MessageBarView, AToolbarThatShowsNoButtonLeavesTheMessageTheWholeRow) {
  const TestApplication application;
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* toolbar = registry.NewToolbar("BarHolderTest", "");
  PluginToolButton* button = registry.NewButton(InternAtom("BarHolderTestButton"), false);
  bool shown = false;
  button->visible = {&Answer, &shown};
  button->label = "Send Comments";
  registry.AddButton(toolbar, button, kVerdToolbarAfter, nullptr);
  MessageBarItem item = EmailReviewItem();
  item.toolbar = "BarHolderTest";

  QWidget pane;
  auto* column = new QVBoxLayout(&pane);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bars = new MessageBarView(&pane, [](const std::string&) {});
  column->addWidget(bars);
  column->addWidget(new QWidget(&pane), 1);
  bars->Show({item});
  pane.resize(900, 600);
  pane.show();
  for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
  auto* text = bars->findChild<QLabel*>(QStringLiteral("messageBarText"));
  auto* holder = bars->findChild<QWidget*>(QStringLiteral("messageBarToolbar"));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->isVisible());
  // Three quarters of 900 is 675 pixels: the text is wider than that alone and narrower beside the
  // button.
  EXPECT_GT(text->width(), 900 * 3 / 4) << "the message has the row";

  // The button shows: the toolbar takes its share again, and back.
  shown = true;
  // Changing the flag tells nobody. The registry has to announce a change of state before the bar
  // asks the button again.
  registry.Tell(ToolbarRegistry::Change::kState);
  for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
  EXPECT_TRUE(holder->isVisible());
  EXPECT_LT(text->width(), 900 * 3 / 4);
  shown = false;
  registry.Tell(ToolbarRegistry::Change::kState);
  for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
  EXPECT_FALSE(holder->isVisible());
  // The registry outlives this test, and the button points at a local flag, so it must not stay
  // behind.
  registry.ReleaseButton(button);
}

TEST(MessageBarView, ANarrowRowKeepsTheMessageToTwoLinesWithRoomForItsWords) {
  const TestApplication application;
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* toolbar = registry.NewToolbar("NarrowBarTest", "");
  PluginToolButton* button = registry.NewButton(InternAtom("NarrowBarTestButton"), false);
  // The button is visible throughout, so the message has to share the row at each width.
  bool shown = true;
  button->visible = {&Answer, &shown};
  button->label = "Check for New Comments";
  registry.AddButton(toolbar, button, kVerdToolbarAfter, nullptr);
  MessageBarItem item = EmailReviewItem();
  item.toolbar = "NarrowBarTest";
  // The rows a window at its default size leaves with panels open on one
  // side or both, and one with room to spare.
  for (const int width : {340, 520, 900}) {
    SCOPED_TRACE(width);
    QWidget pane;
    auto* column = new QVBoxLayout(&pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bars = new MessageBarView(&pane, [](const std::string&) {});
    column->addWidget(bars);
    column->addWidget(new QWidget(&pane), 1);
    bars->Show({item});
    pane.resize(width, 600);
    pane.show();
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
    auto* text = bars->findChild<QLabel*>(QStringLiteral("messageBarText"));
    ASSERT_NE(text, nullptr);
    // Counts the lines from the height really given, rounding down: 40 pixels at a spacing of 18
    // count as 2.
    const int lines = text->height() / text->fontMetrics().lineSpacing();
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 2);
    // The smaller limit counts. With characters 7 pixels wide, 20 of them take 140: a row of 340
    // asks for only 113, one of 520 for 140.
    EXPECT_GE(text->width(), std::min(text->fontMetrics().averageCharWidth() * 20, width / 3));
    // Nothing of the message is lost: it is all in the tool tip.
    EXPECT_TRUE(text->toolTip().contains(item.description));
    EXPECT_TRUE(text->toolTip().contains(item.instructions));
    const QWidget* row = text->parentWidget();
    EXPECT_GE(row->height(), text->geometry().bottom());
  }
  // Released after the last pane has gone and while the flag its procedure reads still exists.
  registry.ReleaseButton(button);
}

}  // namespace
}  // namespace verdant
