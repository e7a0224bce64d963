// Scripts make, read and change lines; the saved keys follow the
// properties (defaults removed), and the look follows the geometry.
#include <gtest/gtest.h>

#include <string>

#include "tests/types/line/qdf_reading.h"

namespace verdant::e2e {
namespace {

class LineScript : public SavedFileTest {
 protected:
  LineScript() : SavedFileTest("line", 300) {}

  /// Runs the script on the two-page input and saves; the saved file passes qpdf.
  std::string Run(const std::string& script, const std::string& expectedOut) {
    // The result goes to out.pdf on each call, so a second Run in the same test replaces the first
    // file. The checks here do not stop the test, and the text returned after a failed run may be
    // empty.
    const auto run = Batch(script, "in.pdf", {"-o", Path("out.pdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expectedOut);
    EXPECT_TRUE(QpdfFindsNothing(Path("out.pdf")));
    return Plain("out.pdf");
  }
};

TEST_F(LineScript, PropertiesReadBackAndDefaultsRemoveTheirKeys) {
  // Line a covers two rules beyond reading back: setting capOffsetV to 9 keeps the capOffsetH of 3
  // stored beside it, and assigning three points leaves the old two in place. Line b first gets
  // values that write the keys and is then set back to the defaults, so the keys have to be
  // removed and not merely left unwritten.
  const std::string saved = Run(
      "var l = this.addAnnot({type: 'Line', page: 0, name: 'a', strokeColor: ['RGB', 1, 0, 0],\n"
      "  points: [[20, 20], [120, 20]], leaderLength: 10, leaderExtend: 4, leaderOffset: 2,\n"
      "  arrowBegin: 'OpenArrow', fillColor: ['RGB', 0, 0, 1], doCaption: true,\n"
      "  captionStyle: 'Top', capOffsetH: 3, capOffsetV: 7});\n"
      "console.log(JSON.stringify(l.points), l.arrowBegin, l.arrowEnd, l.leaderLength,\n"
      "  l.leaderExtend, l.leaderOffset, l.doCaption, l.captionStyle, l.capOffsetH, l.capOffsetV,\n"
      "  l.fillColor.join(' '));\n"
      "l.arrowEnd = 'Circle'; l.capOffsetV = 9;\n"
      "console.log(l.arrowBegin, l.arrowEnd, l.capOffsetH, l.capOffsetV);\n"
      "l.points = [[1, 1], [2, 2], [3, 3]];\n"
      "console.log(JSON.stringify(l.points));\n"
      "var b = this.addAnnot({type: 'Line', page: 0, name: 'b', points: [[20, 60], [120, 60]],\n"
      "  leaderLength: 10, doCaption: true, captionStyle: 'Top', capOffsetH: 3, capOffsetV: 7});\n"
      "b.leaderLength = 0; b.doCaption = false; b.captionStyle = 'Inline';\n"
      "b.capOffsetH = 0; b.capOffsetV = 0;\n",
      "[[20,20],[120,20]] OpenArrow None 10 4 2 true Top 3 7 RGB 0 0 1\n"
      "OpenArrow Circle 3 9\n"
      "[[20,20],[120,20]]\n");
  const std::string a = AnnotObject(saved, "a");
  for (const char* entry : {"/Cap true", "/CP /Top", "/LL 10", "/LLE 4", "/LLO 2", "/IC ["})
    EXPECT_NE(a.find(entry), std::string::npos) << entry << "\n" << a;
  // qpdf puts array elements on lines of their own, so the expected text carries its line breaks
  // and indentation.
  EXPECT_NE(a.find("/LE [\n    /OpenArrow\n    /Circle\n  ]"), std::string::npos) << a;
  EXPECT_NE(a.find("/CO [\n    3\n    9\n  ]"), std::string::npos) << a;
  const std::string b = AnnotObject(saved, "b");
  // AnnotObject gives an empty string for a name it cannot find, and the searches for missing keys
  // below would all pass on that.
  ASSERT_FALSE(b.empty());
  // The space in "/LL " keeps the search from matching /LLE or /LLO.
  for (const char* gone : {"/LL ", "/Cap", "/CP", "/CO"})
    EXPECT_EQ(b.find(gone), std::string::npos) << gone << "\n" << b;
}

TEST_F(LineScript, NewLinesAndRectanglesPlaceThePoints) {
  // The box of line d runs from 5 to 115, and the new one from 5 to 225 is twice as wide and high.
  // A coordinate of 10 becomes 5 + 5 * 2 = 15, and 110 becomes 5 + 105 * 2 = 215.
  Run("var e = this.addAnnot({type: 'Line', page: 0, width: 0});\n"
      "console.log(JSON.stringify(e.points), JSON.stringify(e.rect));\n"
      // The drawn box is 5 larger on every side: the points scale with it.
      "var d = this.addAnnot({type: 'Line', page: 0, width: 0, points: [[10, 110], [110, 10]]});\n"
      "d.rect = [5, 5, 225, 225];\n"
      "console.log(JSON.stringify(d.points));\n",
      "[[0,0],[100,100]] [-5,-5,105,105]\n"
      "[[15,215],[215,15]]\n");
}

TEST_F(LineScript, LeadersShiftTheLineAndStandAcrossIt) {
  // For "up" the line moves from y 50 to 60 and the leaders end 5 further, at 65. For "down" the
  // negative length moves it from 150 to 140, and the extension goes the same way, to 135.
  const std::string saved = Run(
      "this.addAnnot({type: 'Line', page: 0, name: 'up', width: 0, points: [[20, 50], [120, 50]],\n"
      "  leaderLength: 10, leaderExtend: 5});\n"
      "this.addAnnot({type: 'Line', page: 0, name: 'down', width: 0, points: [[20, 150],\n"
      "  [120, 150]], leaderLength: -10, leaderExtend: 5});\n",
      "");
  // The streams of the whole file are searched together, so the two lines are told apart by their
  // y values.
  const std::string content = StreamTexts(saved);
  // The line moves along the normal (up for a line drawn left to right)...
  EXPECT_NE(content.find("20 60 m\n120 60 l"), std::string::npos) << content;
  // ...and each leader runs from the point to the extension beyond the line.
  EXPECT_NE(content.find("20 65 m\n20 50 l"), std::string::npos) << content;
  EXPECT_NE(content.find("20 135 m\n20 150 l"), std::string::npos) << content;
  EXPECT_NE(content.find("20 140 m\n120 140 l"), std::string::npos) << content;
}

TEST_F(LineScript, CaptionsShowTheContentsOnTheLine) {
  const std::string saved =
      Run("this.addAnnot({type: 'Line', page: 0, width: 1, points: [[20, 50], [220, 50]],\n"
          "  contents: '42 mm', doCaption: true});\n"
          "this.addAnnot({type: 'Line', page: 0, width: 1, points: [[20, 90], [220, 90]],\n"
          "  contents: '', doCaption: true});\n",
          "");
  const std::string content = StreamTexts(saved);
  EXPECT_NE(content.find("TJ"), std::string::npos) << content;
  // Inline, the line stops short of the caption and goes on after it.
  EXPECT_NE(content.find("20 50 m"), std::string::npos) << content;
  EXPECT_NE(content.find("220 50 l"), std::string::npos) << content;
  // The start and the end were found separately above. If they also stood next to each other, the
  // line would run unbroken through the caption.
  EXPECT_EQ(content.find("20 50 m\n220 50 l"), std::string::npos) << content;
  // No text: the plain line.
  EXPECT_NE(content.find("20 90 m\n220 90 l"), std::string::npos) << content;
}

TEST_F(LineScript, ListedLinesKeepAForeignLook) {
  Run("this.addAnnot({type: 'Line', page: 0, name: 'a', strokeColor: ['RGB', 1, 0, 0],\n"
      "  points: [[20, 20], [120, 80]]});\n",
      "");
  std::string foreign = Plain("out.pdf");
  const std::size_t red = foreign.find("1 0 0 RG");
  ASSERT_NE(red, std::string::npos);
  // The replacement is as long as the text it replaces, eight characters, so stream lengths and
  // object offsets in the file remain right.
  foreign.replace(red, 8, "0 0 0 RG");
  Write("foreign.pdf", foreign);
  // Listing the annotation and changing its author must not redraw it. Its own colour is still
  // red, so a rebuilt appearance would bring "1 0 0 RG" back.
  const auto listed = Batch(
      "var a = this.getAnnot(0, 'a'); console.log(a.type, a.arrowEnd); a.author = 'someone';\n",
      "foreign.pdf", {"-o", Path("listed.pdf")});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "Line None\n");
  const std::string kept = StreamTexts(Plain("listed.pdf"));
  EXPECT_NE(kept.find("0 0 0 RG"), std::string::npos);
  EXPECT_EQ(kept.find("1 0 0 RG"), std::string::npos);
}

}  // namespace
}  // namespace verdant::e2e
