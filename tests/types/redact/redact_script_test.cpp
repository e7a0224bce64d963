// Scripts make redaction marks: the areas they cover, their keys, the
// three appearances and the overlay, and the version of the saved file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/types/line/qdf_reading.h"

namespace verdant::e2e {
namespace {

// The tests share one way of working: Run makes out.pdf from a script, and the caller then
// searches either the returned bytes or the text that Plain and StreamTexts give for the same
// file. Another Run in the same test writes to out.pdf again, so read what you need from it first.
class RedactScript : public SavedFileTest {
 protected:
  RedactScript() : SavedFileTest("redact", 300) {}

  // The script must end with status 0, print exactly `expectedOut` and leave a file in which qpdf
  // finds nothing. These are EXPECT checks, so after a failure the file is still read and the
  // caller goes on with whatever is there. An empty `expectedOut` therefore demands a silent
  // script.
  std::string Run(const std::string& script, const std::string& expectedOut,
                  const std::string& input = "in.pdf") {
    const auto run = Batch(script, input, {"-o", Path("out.pdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expectedOut);
    EXPECT_TRUE(QpdfFindsNothing(Path("out.pdf")));
    return Read("out.pdf");
  }
};

TEST_F(RedactScript, TheMarkedAreaIsTheOneShown) {
  // Quads list upper left, upper right, lower left, lower right. With neither rect nor quads the
  // mark covers 0 to 100 both ways. The second rect names its right side first, 150 before 50, and
  // comes back sorted as x 50 to 150, y 40 to 90. The third has two areas that together span 10 to
  // 60 both ways; 1.5 added on each side gives 8.5 to 61.5.
  Run("var d = this.addAnnot({type: 'Redact', page: 0});\n"
      "var r = this.addAnnot({type: 'Redact', page: 0, rect: [150, 40, 50, 90]});\n"
      "var q = this.addAnnot({type: 'Redact', page: 0, quads: [[10, 30, 60, 30, 10, 10, 60, 10],\n"
      "  [10, 60, 40, 60, 10, 45, 40, 45]]});\n"
      "console.log(JSON.stringify(d.quads));\n"
      "console.log(JSON.stringify(r.quads));\n"
      "console.log(JSON.stringify(q.rect));\n",
      "[[0,100,100,100,0,0,100,0]]\n"
      "[[50,90,150,90,50,40,150,40]]\n"
      // Fitted to the areas and their outlines.
      "[8.5,8.5,61.5,61.5]\n");
}

TEST_F(RedactScript, PropertiesAndTheirKeys) {
  // Annotation r sets each property and reads it back. Annotation s first gets non-default values
  // and then loses them, so its missing keys prove removal and not merely that nothing was
  // written. An alignment of 4 reads back as 0.
  const std::string saved =
      Run("var r = this.addAnnot({type: 'Redact', page: 0, name: 'r', overlayText: 'Gone',\n"
          "  repeat: true, KVRX_OverlayCode: [3, 4], alignment: 2, fillColor: ['RGB', 1, 0, 0],\n"
          "  textFont: 'Courier', textSize: 14, textColor: ['RGB', 0, 0, 1]});\n"
          "console.log(r.overlayText, r.repeat, JSON.stringify(r.KVRX_OverlayCode), r.alignment,\n"
          "  r.fillColor.join(' '), r.textFont, r.textSize, r.textColor.join(' '));\n"
          "var s = this.addAnnot({type: 'Redact', page: 0, name: 's', repeat: true,\n"
          "  KVRX_OverlayCode: [1], alignment: 1});\n"
          "s.repeat = false; s.KVRX_OverlayCode = []; s.alignment = 4;\n"
          "console.log(s.repeat, JSON.stringify(s.KVRX_OverlayCode), s.alignment);\n",
          "Gone true [3,4] 2 RGB 1 0 0 Courier 14 RGB 0 0 1\n"
          "false [] 0\n");
  const std::string plain = Plain("out.pdf");
  const std::string r = AnnotObject(plain, "r");
  // The closing parenthesis in the last entry matters: it shows that font and size end a literal
  // string in the dictionary, rather than standing in some content stream.
  for (const char* entry :
       {"/OverlayText (Gone)", "/Repeat true", "/Q 2", "/KVRX_OverlayCode [", "/Cour 14 Tf)"})
    EXPECT_NE(r.find(entry), std::string::npos) << entry << "\n" << r;
  const std::string s = AnnotObject(plain, "s");
  // The space in "/Q " keeps the search from matching "/QuadPoints".
  for (const char* gone : {"/Repeat", "/Q ", "/KVRX_OverlayCode"})
    EXPECT_EQ(s.find(gone), std::string::npos) << gone << "\n" << s;
}

TEST_F(RedactScript, AppearancesOutlineThePreviewFillsAndTheOverlayFollowsTheFill) {
  Run("this.addAnnot({type: 'Redact', page: 0, name: 'red', fillColor: ['RGB', 1, 0, 0]});\n"
      "this.addAnnot({type: 'Redact', page: 0, name: 'none', fillColor: ['T']});\n",
      "");
  const std::string plain = Plain("out.pdf");
  const std::string red = AnnotObject(plain, "red");
  // One form previews and overlays: "R", "D" and "RO" name the same object.
  const auto ref = [&](const std::string& dict, const std::string& key) {
    // The space after the key keeps "/R " from matching "/RO " or "/Rect ". The eight characters
    // that follow hold a whole reference such as "12 0 R", which is enough to tell two objects
    // apart.
    const std::size_t at = dict.find("/" + key + " ");
    return at == std::string::npos ? std::string{} : dict.substr(at + key.size() + 2, 8);
  };
  // A missing key gives an empty string, and two missing keys would compare equal. Checking "RO"
  // first makes the two equalities below prove that "R" and "D" exist as well.
  EXPECT_FALSE(ref(red, "RO").empty()) << red;
  EXPECT_EQ(ref(red, "R"), ref(red, "RO"));
  EXPECT_EQ(ref(red, "D"), ref(red, "RO"));
  EXPECT_NE(ref(red, "N"), ref(red, "R"));
  // Without a fill the overlay is a form of its own; the preview shows white.
  const std::string none = AnnotObject(plain, "none");
  EXPECT_FALSE(ref(none, "RO").empty()) << none;
  EXPECT_NE(ref(none, "RO"), ref(none, "R"));
  const std::string content = StreamTexts(plain);
  // RG sets the stroke colour and w the line width. Both are matched as one string, so the width
  // has to follow the colour directly.
  EXPECT_NE(content.find("1 0 0 RG\n1.5 w"), std::string::npos) << content;
  // White is set with g, a fill colour, and the path that follows starts at 0 0.
  EXPECT_NE(content.find("1 g\n0 0 m"), std::string::npos) << content;
}

TEST_F(RedactScript, OverlayTextIsFittedOrRepeated) {
  // Three cases in one file: size 0 asks for fitted text in an area of 200 by 40, size 10 repeats
  // in an area of 100 by 30, and size 1 repeats in an area whose corners all have x 20. The
  // differing sizes let the searches below tell the texts apart.
  const std::string plain = [&] {
    Run("this.addAnnot({type: 'Redact', page: 0, overlayText: 'SECRET', textSize: 0,\n"
        "  textColor: ['RGB', 1, 1, 1], rect: [20, 20, 220, 60]});\n"
        "this.addAnnot({type: 'Redact', page: 0, overlayText: 'X', repeat: true, textSize: 10,\n"
        "  textColor: ['RGB', 1, 0, 0], quads: [[20, 130, 120, 130, 20, 100, 120, 100]]});\n"
        "this.addAnnot({type: 'Redact', page: 0, overlayText: 'X', repeat: true, textSize: 1,\n"
        "  textColor: ['RGB', 1, 0, 0], quads: [[20, 230, 20, 230, 20, 200, 20, 200]]});\n",
        "");
    return Plain("out.pdf");
  }();
  const std::string content = StreamTexts(plain);
  // Auto-sized text grows to the area, far beyond its starting 4 points.
  const std::regex fitted("/\\w+ ([0-9.]+) Tf");
  // The other two texts are set at 10 and 1, so a size above 20 can only come from the fitted one.
  double largest = 0;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), fitted);
       it != std::sregex_iterator(); ++it)
    largest = std::max(largest, std::stod((*it)[1].str()));
  EXPECT_GT(largest, 20) << content;
  // Repeated: one row after another, each of several copies; an area
  // without width gets the text once.
  std::size_t rows = 0;
  // Each "10 Tf" counts as one row. The text of size 1 writes "1 Tf", which this search does not
  // match.
  for (std::size_t at = content.find("10 Tf"); at != std::string::npos;
       at = content.find("10 Tf", at + 1))
    ++rows;
  EXPECT_GE(rows, 2u) << content;
}

/// A one-page file whose page is turned by the given degrees.
std::string TurnedPage(int degrees) {
  // The file has three objects, and the free entry 0 makes four. That 4 is written out in both the
  // xref header and /Size, so adding an object here means changing both.
  const std::string objects[] = {"<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Rotate " +
                                     std::to_string(degrees) + " >>"};
  std::string pdf = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    // The offset is taken before the object is appended, because the table must point at the first
    // byte of "1 0 obj" and so on.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 4\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    // A table entry is exactly 20 bytes: ten digits, a space, five digits, a space, n, a space and
    // the newline. With the terminating null that makes 21, which fits.
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
}

TEST_F(RedactScript, OverlayTextReadsUprightOnATurnedPage) {
  // Each turn: the form undoes it, and the text runs along the turned page.
  const struct {
    int degrees;
    // /Rotate turns the page clockwise, so the form turns the other way. For 90 the matrix sends
    // the x axis to (0, 1), a quarter turn counterclockwise.
    const char* undo;
  } turns[] = {{90, "0 1 -1 0 0 0 cm"}, {180, "-1 0 0 -1 0 0 cm"}, {270, "0 -1 1 0 0 0 cm"}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.degrees);
    Write("turned.pdf", TurnedPage(turn.degrees));
    // The area is 60 wide and 200 high in the page's own unturned coordinates, so the printed
    // rectangle is the same for all three turns: 100 to 160 and 100 to 300, each side moved out by
    // 1.5.
    const std::string saved =
        Run("var r = this.addAnnot({type: 'Redact', page: 0, overlayText: 'Gone', textSize: 0,\n"
            "  fillColor: ['RGB', 0, 0, 0], textColor: ['RGB', 1, 0, 0],\n"
            "  quads: [[100, 300, 160, 300, 100, 100, 160, 100]]});\n"
            "console.log(JSON.stringify(r.rect));\n",
            "[98.5,98.5,161.5,301.5]\n", "turned.pdf");
    const std::string content = StreamTexts(Plain("out.pdf"));
    EXPECT_NE(content.find(turn.undo), std::string::npos) << content;
    EXPECT_NE(content.find("1 0 0 1 "), std::string::npos) << content;  // unturned text
  }
}

TEST_F(RedactScript, TheVersionRisesTo17AndNeverFalls) {
  const std::string script = "this.addAnnot({type: 'Redact', page: 0});\n";
  std::string input = Read("in.pdf");
  for (const auto& [given, saved] : {std::pair{"1.4", "1.7"}, {"1.7", "1.7"}, {"2.0", "2.0"}}) {
    // The version is the three characters after "%PDF-". Each replacement has the same length, so
    // the offsets in the file's table stay right and one string can serve all three rounds.
    input.replace(5, 3, given);
    Write("versioned.pdf", input);
    const std::string out = Run(script, "", "versioned.pdf");
    // A save that appends keeps the header and raises the catalog's /Version.
    std::string version = out.substr(5, 3);
    std::smatch raised;
    const std::string plain = Plain("out.pdf");
    // Comparing as text is enough, since the pattern takes one digit on each side of the dot:
    // "1.4" < "1.7" < "2.0".
    if (std::regex_search(plain, raised, std::regex("/Version /([0-9]\\.[0-9])")))
      version = std::max(version, raised[1].str());
    EXPECT_EQ(version, saved) << given;
  }
}

}  // namespace
}  // namespace verdant::e2e
