// A comments list row's second line in the styles of the comment's text:
// what the plain line shares with the rich text is drawn in its runs'
// styles, the rest (a collapsed row's count of replies) plainly; the list
// hands the host a comment's styled text for its row.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <vector>

#include "host/document/richtext/span_cabinets.h"
#include "host/panels/panel_dock.h"
#include "host/panels/rich_row_text.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "tests/panel/comment_files.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"
#include "verd_panel_record.h"

namespace verdant {
namespace {

using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

/// Each piece of the drawn text: its characters and how they look.
struct Piece {
  std::string text;
  bool bold = false;
  bool italic = false;
  // Left invalid in the expected pieces that stand for a line break, which turns the colour check
  // off for them.
  QColor colour;
  friend bool operator==(const Piece&, const Piece&) = default;
};

// Flattens the document to one piece per fragment, that is per run of characters sharing a format,
// and puts a "|" piece before every block but the first. A line break therefore counts as a piece
// of its own: "a\nb" in one style gives "a", "|", "b".
std::vector<Piece> PiecesOf(const QTextDocument& document) {
  std::vector<Piece> pieces;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) pieces.push_back({"|"});
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      pieces.push_back({it.fragment().text().toStdString(), format.font().bold(),
                        format.font().italic(), format.foreground().color()});
    }
  }
  return pieces;
}

// A weight of 0 and a missing colour leave those style fields unset, so the span says nothing
// about them. The slant is assigned either way, as an empty string by default.
rich_contents::RichSpan Styled(const char16_t* text, int weight, const char* slant = "",
                               std::optional<std::array<double, 3>> colour = std::nullopt) {
  rich_contents::RichSpan span;
  span.text = text;
  if (weight != 0) span.style.fontWeight = weight;
  span.style.fontStyle = slant;
  span.style.textColor = colour;
  return span;
}

TEST(RichRowText, ThePlainLineTakesTheStylesOfTheTextItShares) {
  const QColor ink(Qt::black);
  const QColor red = QColor::fromRgbF(1, 0, 0);
  // The comment's text breaks its line with \r\n while the row's line has a bare \n. The two must
  // match as one break, or "red" in the second block would lose its italics.
  const rich_contents::RichSpans spans = {Styled(u"Bold ", 700),
                                          Styled(u"slanted\r\nred", 0, "italic"),
                                          Styled(u" end", 0, "", std::array<double, 3>{1, 0, 0})};
  // One line to draw against the same three spans, with the pieces expected in drawing order.
  struct Case {
    const char* name;
    QString line;
    bool selected;
    std::vector<Piece> drawn;
  };
  // In the closed row the first 12 characters, "Bold slanted", match the spans; from the dash on
  // nothing does, so the count is upright and in ink even though the italic span goes on past that
  // point. In the selected row only the colour gives way: " end" turns from red to ink, while
  // weight and slant stay.
  const Case cases[] = {
      {"an open row: the whole text",
       QStringLiteral("Bold slanted\nred end"),
       false,
       {{"Bold ", true, false, ink},
        {"slanted", false, true, ink},
        {"|"},
        {"red", false, true, ink},
        {" end", false, false, red}}},
      {"a closed row: its first line, then the count",
       QStringLiteral("Bold slanted \u2014 2 replies"),
       false,
       {{"Bold ", true, false, ink},
        {"slanted", false, true, ink},
        {" \u2014 2 replies", false, false, ink}}},
      {"a selected row keeps the selection's colour",
       QStringLiteral("Bold slanted\nred end"),
       true,
       {{"Bold ", true, false, ink},
        {"slanted", false, true, ink},
        {"|"},
        {"red", false, true, ink},
        {" end", false, false, ink}}},
      {"a text that is not the comment's is plain",
       QStringLiteral("Other words"),
       false,
       {{"Other words", false, false, ink}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto document = RichRowText(c.line, spans, QFont(), ink, c.selected);
    const std::vector<Piece> drawn = PiecesOf(*document);
    // Stops here on a different count, since the loop indexes both lists by the same position.
    ASSERT_EQ(drawn.size(), c.drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, c.drawn[i].text) << i;
      EXPECT_EQ(drawn[i].bold, c.drawn[i].bold) << i;
      EXPECT_EQ(drawn[i].italic, c.drawn[i].italic) << i;
      if (c.drawn[i].colour.isValid()) {
        EXPECT_EQ(drawn[i].colour, c.drawn[i].colour) << i;
      }
    }
  }
}

// Adds the comment by script, then asks for its styled text through the panel record's own
// callback, which is the way the host gets it.
TEST(RichRowText, TheCommentsListGivesACommentsRowItsStyledText) {
  CommentFiles files;
  ViewerDriver viewer;
  PanelDriver panel(viewer.Open(files.Write("plain.pdf", 1, {})));
  panel.Script(
      "this.addAnnot({type: 'Text', page: 0, point: [100, 100], author: 'Rich',\n"
      "  richContents: [{text: 'Bold', fontWeight: 700}, {text: ' plain'}]});");
  TreeNode* row = panel.Find("Rich", true);
  ASSERT_NE(row, nullptr);
  const VerdPanelRecord& record = panel.dock().record();
  ASSERT_NE(record.GetItemRichDetail, nullptr);
  const SXCabinet cabinet = record.GetItemRichDetail(panel.dock().handle(), PanelDock::ItemOf(row));
  ASSERT_NE(cabinet, nullptr);
  // Stands before the cabinet is read and lasts to the end of the test.
  const StHostFrame frame;
  const rich_contents::RichSpans spans = rich_contents::SpansOfCabinet(cabinet, "test");
  // The cabinet is this caller's to destroy. The spans have been read out of it by now, and the
  // checks below use only them.
  cabinet_ops::DestroyCabinet(cabinet);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].text, u"Bold");
  EXPECT_EQ(spans[0].style.fontWeight, 700);
  // The plain second line is the two runs joined, "Bold" and " plain", with no style marks left in
  // it.
  EXPECT_EQ(panel.DetailOf("Rich"), "Bold plain");
}

}  // namespace
}  // namespace verdant
