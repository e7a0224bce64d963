// Comments written wrongly by someone else: each small document below once
// crashed or misled a batch run that lists, reads, edits, exports and saves
// its comments. Now the run ends with its status and the file saves whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"

namespace {

int Tool(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Reads every property of every comment, changes each, round-trips the
/// comments through an FDF file and prints how many there were.
constexpr const char* kTouchEveryComment =
    "var all = this.getVidadi() || [];\n"
    "for (var i = 0; i < all.length; i++) {\n"
    "  var p = all[i].getProps();\n"
    "  for (var k in p) String(p[k]);\n"
    "  all[i].setProps({ contents: 'seen', author: 'Robust' });\n"
    "  var r = all[i].rect;\n"
    "  all[i].rect = [r[0] + 1, r[1], r[2] + 1, r[3]];\n"
    "}\n"
    "this.exportComments(FDF);\n"
    "this.importComments(FDF);\n"
    "console.log(all.length);\n";

class DamagedCommentsTest : public verdant::e2e::BatchFolderTest {
 protected:
  DamagedCommentsTest() : BatchFolderTest("damaged", 300) {}

  /// A one-page document whose page lists the objects 10, 11, ... made of
  /// `annots`; `others` are objects 5, 6, ... that they may refer to.
  std::string WriteWithComments(const std::string& name, const std::vector<std::string>& annots,
                                const std::vector<std::string>& others = {}) {
    std::string pdf =
        "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [";
    for (std::size_t i = 0; i < annots.size(); ++i) pdf += std::to_string(10 + i) + " 0 R ";
    pdf += "] >> endobj\n";
    for (std::size_t i = 0; i < others.size(); ++i)
      pdf += std::to_string(5 + i) + " 0 obj " + others[i] + " endobj\n";
    for (std::size_t i = 0; i < annots.size(); ++i)
      pdf += std::to_string(10 + i) + " 0 obj << /Type /Annot " + annots[i] + " >> endobj\n";
    pdf += "trailer << /Size " + std::to_string(10 + annots.size()) + " /Root 1 0 R >>\n%%EOF\n";
    Write("loose-" + name, pdf);
    // qpdf writes the cross-reference table the loose text lacks.
    Tool("qpdf " + Path("loose-" + name) + " " + Path(name));
    return name;
  }

  /// Runs the touching script over the file and saves it; the run succeeds.
  std::string TouchAndSave(const std::string& input) {
    std::string script = kTouchEveryComment;
    script.replace(script.find("FDF"), 3, "'" + Path("c.fdf") + "'");
    script.replace(script.find("FDF"), 3, "'" + Path("c.fdf") + "'");
    const auto run = Batch(script, input, {"-o", Path("out.pdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Tool("qpdf --check " + Path("out.pdf")), 0);
    return run.out;
  }
};

TEST_F(DamagedCommentsTest, EachDamagedDocumentIsReadChangedAndSaved) {
  struct Case {
    const char* what;
    std::vector<std::string> annots;  // objects 10, 11, ...
    std::vector<std::string> others;  // objects 5, 6, ...
    const char* listed;
  };
  const Case cases[] = {
      {"a note that is its own pop-up",
       {"/Subtype /Text /Rect [10 10 30 30] /Open true /Popup 10 0 R"},
       {},
       "1\n"},
      {"a pop-up entry that is no pop-up",
       {"/Subtype /Square /Rect [10 10 90 90] /Popup (none)",
        "/Subtype /Circle /Rect [10 10 90 90] /Popup 10 0 R"},
       {},
       "2\n"},
      {"a pop-up without a rectangle",
       {"/Subtype /Text /Rect [10 10 30 30] /Popup 11 0 R", "/Subtype /Popup /Parent 10 0 R"},
       {},
       "1\n"},
      {"a list of the page's comments holding what is no comment",
       {"/Subtype /Square /Rect [10 10 90 90]"},
       {"null", "7", "(text)", "[1 2]"},
       "1\n"},
      {"entries of the wrong types",
       {"/Subtype /Square /Rect [10 10 90 90] /F (4) /Rotate [90] /CA /Half "
        "/BS << /W (2) /S 7 /D [(3)] >> /BE << /S 1 /I /Two >> /Border [0 0 (1)]",
        "/Subtype /Redact /Rect [100 100 200 200] /Repeat 1 /Q (centre) /F 4.0",
        "/Subtype /Text /Rect [10 200 30 220] /F [] /Popup 13 0 R",
        "/Subtype /Popup /Parent 12 0 R /F (28) /Rect [40 100 200 200]",
        "/Subtype /Polygon /Rect [90 90 210 210] /Vertices [100 (x) 200 /n 150 200] /C [1 (0) 0]",
        "/Subtype /Line /Rect [90 90 210 210] /L [100 (x) 200 200] /IC [/a 1 1] /RD [1 (2) 3 4] "
        "/Cap true /CO [1e300 -1e300]",
        "/Subtype /Highlight /Rect [10 10 90 30] /QuadPoints [10 30 (a) 30 10 10 90 null]"},
       {},
       "6\n"},
      {"a redaction mark without a font",
       {"/Subtype /Redact /Rect [100 100 200 200] /OverlayText (gone)"},
       {},
       "1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string input = WriteWithComments("in.pdf", c.annots, c.others);
    if (!c.others.empty()) {
      // The page's list names the other objects too, and one that no longer exists.
      std::string loose = Read("loose-in.pdf");
      std::string extra;
      for (std::size_t i = 0; i < c.others.size(); ++i) extra += std::to_string(5 + i) + " 0 R ";
      loose.replace(loose.find("/Annots [") + 9, 0, extra + "99 0 R ");
      Write("loose-in.pdf", loose);
      Tool("qpdf " + Path("loose-in.pdf") + " " + Path("in.pdf"));
    }
    EXPECT_EQ(TouchAndSave(input), c.listed);
  }
}

}  // namespace
