// Selecting page text in the real window with the Select tool: drags,
// double and triple clicks, across pages, on a turned page and in Japanese
// (no spaces between words); Copy takes the text, and range lists of the
// text answer it as Copy would.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/textselect/document_text.h"
#include "host/viewer/textselect/text_cursor_ops.h"
#include "host/viewer/textselect/text_range_lists.h"
#include "host/viewer/textselect/text_selection_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/viewer/textselect/text_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::TextPdfs;
using testing::ViewerDriver;

class TextSelectionTest : public ::testing::Test {
 protected:
  /// Opens pages of text; the turned ones get /Rotate 90.
  void Open(int pages, const std::vector<int>& turned = {}) {
    path_ = pdfs_.Write(pages, turned);
    viewer_.Open(path_);
    // Page 0 is upright: its words' boxes hold for every page.
    ASSERT_FALSE(Box("quick").isEmpty()) << "pdftotext finds the fixture's words";
  }

  QRectF Box(const QString& word, bool within = false) {
    const std::vector<QRectF> boxes = TextPdfs::WordBoxes(path_, 0, word, within);
    return boxes.empty() ? QRectF() : boxes.front();
  }

  /// A point of a page (default user space) in the view's pixels.
  QPoint Shown(int page, QPointF at) const {
    const auto device = viewer_.canvas().PageToDevicePoint(page, at.x(), at.y());
    return QPointF(device[0], device[1]).toPoint();
  }

  VXDoc doc() const { return reinterpret_cast<VXDoc>(viewer_.window().document()); }

  QString Selected(int page = -1) const {
    std::string text(textselect::TextSelectionText(doc(), page, nullptr, 0) + 1, '\0');
    textselect::TextSelectionText(doc(), page, text.data(), text.size());
    return QString::fromUtf8(text.c_str());
  }

  static QString TextOfList(PDTextRangeList list, int page = -1) {
    std::string text(textselect::RangeListText(list, page, nullptr, 0) + 1, '\0');
    textselect::RangeListText(list, page, text.data(), text.size());
    return QString::fromUtf8(text.c_str());
  }

  void Clicks(QPoint at, int count) { viewer_.Clicks(at, count); }

  ViewerDriver viewer_;
  TextPdfs pdfs_;
  std::string path_;
};

TEST_F(TextSelectionTest, ALineSetSidewaysIsSelectedAlongItsLength) {
  path_ = pdfs_.WriteWithSideways(QStringLiteral("notes down the margin"));
  viewer_.Open(path_);
  const QRectF notes = Box("notes");
  const QRectF margin = Box("margin");
  ASSERT_FALSE(notes.isEmpty() || margin.isEmpty()) << "pdftotext finds the sideways words";
  ASSERT_GT(notes.height(), notes.width()) << "the fixture's words run down the page";
  // From the top of the first word to the foot of the last, down the page.
  viewer_.Drag(Shown(0, {notes.center().x(), notes.bottom() - 1}),
               Shown(0, {margin.center().x(), margin.top() + 1}));
  EXPECT_EQ(Selected(), QStringLiteral("notes down the margin"));
  std::vector<FixedQuad> quads(4);
  ASSERT_EQ(textselect::TextSelectionQuads(doc(), 0, quads.data(), 4), 1) << "one line";
  const FixedQuad& quad = quads.front();
  // As the text reads: its top edge runs down the page, on the right.
  EXPECT_LT(quad.p1.y.ToDouble(), quad.p0.y.ToDouble() - 100) << "upper right below upper left";
  EXPECT_GT(quad.p0.x.ToDouble(), quad.p2.x.ToDouble()) << "its top faces right";

  // The level line above reads across as before.
  const QRectF quick = Box("quick");
  const QRectF fox = Box("fox");
  viewer_.Drag(Shown(0, {quick.left() + 1, quick.center().y()}),
               Shown(0, {fox.right() - 1, fox.center().y()}));
  EXPECT_EQ(Selected(), QStringLiteral("quick brown fox"));
}

TEST_F(TextSelectionTest, ADragSelectsWhatItPassesAndCopyPutsItOnTheClipboard) {
  Open(1);
  const QRectF quick = Box("quick");
  const QRectF fox = Box("fox");
  viewer_.Drag(Shown(0, {quick.left() + 1, quick.center().y()}),
               Shown(0, {fox.right() - 1, fox.center().y()}));
  EXPECT_TRUE(textselect::HasSelectedText(doc()));
  EXPECT_EQ(Selected(), QStringLiteral("quick brown fox"));
  viewer_.Command("Copy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("quick brown fox"));

  // A press on the bare page lets the selection go.
  Clicks(Shown(0, {500, 300}), 1);
  EXPECT_FALSE(textselect::HasSelectedText(doc()));
}

TEST_F(TextSelectionTest, TwoClicksTakeTheWordAndThreeTheLine) {
  Open(1);
  const QPoint brown = Shown(0, Box("brown").center());
  Clicks(brown, 2);
  EXPECT_EQ(Selected(), QStringLiteral("brown"));
  ViewerDriver::Later(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  Clicks(brown, 3);
  EXPECT_EQ(Selected(), QStringLiteral("The quick brown fox jumps"));
}

TEST_F(TextSelectionTest, AOneClickPlacesTheTextCursorBetweenCharacters) {
  Open(1);
  const QRectF lazy = Box("lazy");
  Clicks(Shown(0, {lazy.left() + 0.5, lazy.center().y()}), 1);
  EXPECT_FALSE(textselect::HasSelectedText(doc()));
  const VerdTextCursor cursor = text_cursor::TextCursorOfPageView(viewer_.canvas().pageView());
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(text_cursor::TextCursorIsSet(cursor));
  std::int32_t page = -1;
  FixedPoint top;
  FixedPoint foot;
  ASSERT_TRUE(textselect::TextInsertionLine(doc(), &page, &top, &foot));
  EXPECT_EQ(page, 0);
  EXPECT_NEAR(top.x.ToDouble(), lazy.left(), 1.5);  // before the "l"
  EXPECT_GT(top.y.ToDouble(), foot.y.ToDouble());
  // The character after it, then the word.
  ASSERT_TRUE(textselect::SelectNextToInsertionPoint(doc(), true, false));
  EXPECT_EQ(Selected(), QStringLiteral("l"));
  textselect::CollapseTextSelection(doc(), false);
  ASSERT_TRUE(textselect::SelectNextToInsertionPoint(doc(), true, true));
  EXPECT_EQ(Selected(), QStringLiteral("lazy"));
}

TEST_F(TextSelectionTest, ASelectionRunsAcrossPagesInReadingOrder) {
  Open(2);
  const QRectF dog = Box("dog");
  const QRectF the = Box("The");
  viewer_.Drag(Shown(0, {dog.left() + 1, dog.center().y()}),
               Shown(1, {the.right() - 1, the.center().y()}), 30);
  std::int32_t first = -1;
  std::int32_t last = -1;
  ASSERT_TRUE(textselect::TextSelectionPages(doc(), &first, &last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  EXPECT_TRUE(Selected(0).startsWith(QStringLiteral("dog\n")));
  EXPECT_EQ(Selected(1), QStringLiteral("The"));
  EXPECT_EQ(textselect::TextSelectionQuads(doc(), 1, nullptr, 0), 1);
}

TEST_F(TextSelectionTest, ARangeListAnswersItsTextAsCopyWould) {
  Open(2);
  // The selection's list, a chain of one list per page, reads as the
  // selection copies.
  const QRectF dog = Box("dog");
  const QRectF quick = Box("quick");
  viewer_.Drag(Shown(0, {dog.left() + 1, dog.center().y()}),
               Shown(1, {quick.right() - 1, quick.center().y()}), 30);
  const textselect::OwnedRangeList selected(textselect::TextSelectionRangeList(doc()));
  ASSERT_NE(selected, nullptr);
  ASSERT_NE(textselect::NextRangeList(selected.get()), nullptr) << "a list for each page";
  EXPECT_EQ(TextOfList(selected.get()), Selected());
  EXPECT_TRUE(TextOfList(selected.get()).endsWith(QStringLiteral("\nThe quick")))
      << TextOfList(selected.get()).toStdString();
  for (int page : {0, 1}) EXPECT_EQ(TextOfList(selected.get(), page), Selected(page)) << page;
  EXPECT_EQ(TextOfList(selected.get(), 2), QString()) << "no range on the page";

  // Pieces handed over in reading order. Characters of page 0 (no space
  // characters): The 0-3 quick 3-8 brown 8-13 fox 13-16 jumps 16-21, then
  // over 21-25 the 25-28 lazy 28-32 dog 32-35.
  textselect::DocumentText& text = textselect::TextOf(doc(), viewer_.window().document()->doc());
  ASSERT_EQ(text.Page(0).Text(3, 8), QStringLiteral("quick"));
  using Spans = std::vector<textselect::TextRangeSpan>;
  struct Case {
    const char* what;
    Spans spans;
    QString text;
  };
  const Case cases[] = {
      {"one piece going on from the other", {{0, 0, 3}, {0, 3, 8}}, "The quick"},
      {"a word in two pieces", {{0, 3, 5}, {0, 5, 8}}, "quick"},
      {"a line's last word and the next line's first", {{0, 16, 21}, {0, 21, 25}}, "jumps\nover"},
      {"apart on one line", {{0, 3, 8}, {0, 13, 16}}, "quick fox"},
      {"apart on two lines", {{0, 16, 21}, {0, 28, 32}}, "jumps\nlazy"},
      {"on two pages", {{0, 32, 35}, {1, 0, 3}}, "dog\nThe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each piece a list of its own, chained, as the selection's are.
    const textselect::OwnedRangeList list(textselect::NewRangeList(text, {c.spans.front()}));
    for (std::size_t i = 1; i < c.spans.size(); ++i)
      textselect::ChainRangeList(list.get(), textselect::NewRangeList(text, {c.spans[i]}));
    EXPECT_EQ(TextOfList(list.get()), c.text);
    const textselect::OwnedRangeList one(NewRangeList(text, c.spans));
    EXPECT_EQ(TextOfList(one.get()), c.text) << "the same in one list";
  }

  // Cut to the room given, with its terminator; the length is the whole.
  const textselect::OwnedRangeList words(NewRangeList(text, {{0, 0, 3}, {0, 3, 8}}));
  char room[5] = "....";
  EXPECT_EQ(textselect::RangeListText(words.get(), -1, room, sizeof room), 9u);
  EXPECT_STREQ(room, "The ");
  int notAList = 0;
  try {
    textselect::RangeListText(reinterpret_cast<PDTextRangeList>(&notAList), -1, nullptr, 0);
    ADD_FAILURE() << "a stale list is refused";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrBadParameter);
  }
}

TEST_F(TextSelectionTest, OnATurnedPageTheWordAndItsQuadStayOnTheText) {
  Open(2, {1});
  viewer_.canvas().GoToPage(1);
  viewer_.WaitUntilDrawn();
  const QRectF jumps = Box("jumps");
  Clicks(Shown(1, jumps.center()), 2);
  EXPECT_EQ(Selected(), QStringLiteral("jumps"));
  // The quad is in the page's own space: the word's box there.
  FixedQuad quad{};
  ASSERT_EQ(textselect::TextSelectionQuads(doc(), 1, &quad, 1), 1);
  const QRectF covered = QRectF(QPointF(quad.p2.x.ToDouble(), quad.p2.y.ToDouble()),
                                QPointF(quad.p1.x.ToDouble(), quad.p1.y.ToDouble()))
                             .normalized();
  EXPECT_TRUE(covered.adjusted(-2, -2, 2, 2).contains(jumps))
      << "quad " << covered.left() << "," << covered.bottom();
}

TEST_F(TextSelectionTest, InJapaneseTwoClicksTakeARunOfOneKindOfCharacter) {
  Open(1);
  // The line's characters are equally wide.
  const QRectF line = Box(QString::fromUtf8(TextPdfs::kKanji), true);
  ASSERT_FALSE(line.isEmpty());
  const QString text = TextPdfs::Lines()[2];
  const double width = line.width() / text.size();
  const auto at = [&](int index) {
    return Shown(0, {line.left() + (index + 0.5) * width, line.center().y()});
  };
  Clicks(at(1), 2);  // 本
  EXPECT_EQ(Selected(), QString::fromUtf8(TextPdfs::kKanji));
  ViewerDriver::Later(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  Clicks(at(5), 2);  // キ
  EXPECT_EQ(Selected(), QString::fromUtf8(TextPdfs::kKatakana));
}

TEST_F(TextSelectionTest, CommentsAreNoPartOfThePageText) {
  path_ = pdfs_.Write(1);
  TextPdfs::AddCommentWithText(path_, "zebra");
  ASSERT_FALSE(TextPdfs::WordBoxes(path_, 0, QStringLiteral("zebra")).empty())
      << "the comment's appearance shows the word";
  viewer_.Open(path_);
  const FixedRect page{Fixed::FromInt(0), Fixed::FromInt(792), Fixed::FromInt(612),
                       Fixed::FromInt(0)};
  std::string text(4096, '\0');
  const std::size_t length = textselect::PageTextInRect(viewer_.window().document()->doc(), 0,
                                                        &page, text.data(), text.size());
  text.resize(length);
  EXPECT_NE(text.find("quick brown"), std::string::npos);
  EXPECT_EQ(text.find("zebra"), std::string::npos);
}

}  // namespace
}  // namespace verdant
