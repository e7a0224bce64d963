// Documents whose comments other programs made, in the forms those programs
// and the PDF tools write them (encrypted, deflated, in object streams,
// turned): each opens in a batch run, lists its comments, takes an edit of
// every one and saves a sound file in which each has a picture, and a save
// without edits draws as the input did. The inputs are made at test time by the programs
// themselves.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/pdfbox_program.h"
#include "tests/support/needs/machine_needs.h"

namespace {

namespace fs = std::filesystem;

int Tool(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Have(const char* program) { return Tool(std::string("command -v ") + program) == 0; }

/// Prints "page:type:contents" of every comment, sorted, one a line, the
/// contents as a script's string literal.
constexpr const char* kListComments =
    "var all = this.getVidadi() || [];\n"
    "var seen = [];\n"
    "for (var i = 0; i < all.length; i++) {\n"
    "  var p = all[i].getProps();\n"
    "  seen.push(p.page + ':' + p.type + ':' + JSON.stringify(p.contents));\n"
    "}\n"
    "seen.sort();\n"
    "console.log(seen.join('\\n'));\n";

struct Comment {
  int page;
  std::string type;
  std::string contents;  // as a string literal
};

std::string Listing(const std::vector<Comment>& comments, const std::string& added) {
  std::vector<std::string> lines;
  for (const Comment& c : comments) {
    std::string literal = c.contents;
    literal.insert(literal.size() - 1, added);
    lines.push_back(std::to_string(c.page) + ":" + c.type + ":" + literal);
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

/// Adds a line to every comment's text and moves each a point to the right.
constexpr const char* kEditComments =
    "var all = this.getVidadi() || [];\n"
    "for (var i = 0; i < all.length; i++) {\n"
    "  var a = all[i];\n"
    "  var r = a.rect;\n"
    "  a.setProps({ contents: a.contents + ' / seen', rect: [r[0] + 1, r[1], r[2] + 1, r[3]] });\n"
    "}\n"
    "console.log(all.length);\n";

struct Variant {
  const char* name;
  const char* make;  // from "mu.pdf" in the folder to "NAME.pdf"; empty: mu.pdf itself
  bool locked;       // opened with the password "user"
};

constexpr Variant kMuPdfVariants[] = {
    {"mupdf", "", false},
    {"mupdf-aes", "mutool clean -E aes-256 -U user -O owner IN OUT", true},
    {"mupdf-rc4", "mutool clean -E rc4-128 -U user -O owner IN OUT", true},
    {"mupdf-deflated", "mutool clean -gg -z IN OUT", false},
    {"qpdf-aes", "qpdf --encrypt user owner 256 -- IN OUT", true},
    {"qpdf-object-streams", "qpdf --object-streams=generate IN OUT", false},
    {"qpdf-turned", "qpdf --rotate=+90 IN OUT", false},
};

class OthersFilesTest : public verdant::e2e::BatchFolderTest {
 protected:
  OthersFilesTest() : BatchFolderTest("others", 300) {}

  std::vector<std::string> Open(bool locked) {
    if (!locked) return {};
    Write("password.txt", "user\n");
    return {"--password-file", Path("password.txt")};
  }

  std::string Made(const Variant& variant) {
    const std::string out = std::string(variant.name) + ".pdf";
    std::string command = variant.make;
    if (command.empty()) return "mu.pdf";
    command.replace(command.find("IN"), 2, Path("mu.pdf"));
    command.replace(command.find("OUT"), 3, Path(out));
    EXPECT_EQ(Tool(command), 0) << command;
    return out;
  }

  /// Both files drawn by Poppler at a small size are the same pictures.
  void ExpectSamePictures(const std::string& a, const std::string& b, bool locked) {
    const std::string password = locked ? " -upw user" : "";
    for (const std::string& file : {a, b})
      ASSERT_EQ(Tool("pdftoppm -r 24" + password + " " + Path(file) + " " + Path(file + "-pic")),
                0);
    for (int page = 1;; ++page) {
      const std::string suffix = "-pic-" + std::to_string(page) + ".ppm";
      if (!fs::exists(Path(a + suffix))) {
        EXPECT_GT(page, 1) << "no picture of " << a;
        break;
      }
      EXPECT_TRUE(Read(a + suffix) == Read(b + suffix))
          << b << " draws page " << page << " unlike " << a;
    }
  }

  /// Every comment of the file carries a picture of its own to show, drawn
  /// when the edit was saved (pop-ups and links aside).
  void ExpectEveryCommentDrawn(const std::string& file, bool locked) {
    QPDF pdf;
    pdf.processFile(Path(file).c_str(), locked ? "user" : nullptr);
    int page = 0;
    for (auto& each : QPDFPageDocumentHelper(pdf).getAllPages()) {
      for (auto& annot : each.getAnnotations()) {
        const std::string subtype = annot.getObjectHandle().getKey("/Subtype").getName();
        if (subtype == "/Popup" || subtype == "/Link") continue;
        EXPECT_TRUE(annot.getAppearanceStream("/N").isStream())
            << file << ": the " << subtype << " on page " << page << " has no appearance";
      }
      ++page;
    }
  }

  /// Lists, saves unedited, edits and saves, and lists the edited file again.
  void ReadEditAndSave(const std::string& input, bool locked,
                       const std::vector<Comment>& expected) {
    SCOPED_TRACE(input);
    const auto listed = Batch(kListComments, input, Open(locked));
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, Listing(expected, ""));

    const auto same = Batch("", input, Concat(Open(locked), {"-o", Path("same.pdf")}));
    ASSERT_EQ(same.status, 0) << same.err;
    ExpectSamePictures(input, "same.pdf", locked);

    const auto edited =
        Batch(kEditComments, input, Concat(Open(locked), {"-o", Path("edited.pdf")}));
    ASSERT_EQ(edited.status, 0) << edited.err;
    const std::string password = locked ? " --password=user" : "";
    EXPECT_EQ(Tool("qpdf --check" + password + " " + Path("edited.pdf")), 0);
    ExpectEveryCommentDrawn("edited.pdf", locked);
    const auto again = Batch(kListComments, "edited.pdf", Open(locked));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, Listing(expected, " / seen"));
  }

  static std::vector<std::string> Concat(std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(OthersFilesTest, CommentsMadeByMuPdfInEveryFormTheToolsWrite) {
  VIDADI_NEEDS(Have("mutool"), "mutool", "mupdf-tools");
  ASSERT_EQ(Tool("mutool run " ROBUSTNESS_FIXTURES "/others_comments.js " + Path("mu.pdf")), 0);
  std::vector<Comment> expected = {{1, "Square", "\"on a turned page\""}};
  for (const char* kind :
       {"Caret", "Circle", "FileAttachment", "FreeText", "Highlight", "Ink", "Line", "PolyLine",
        "Polygon", "Redact", "Square", "Squiggly", "Stamp", "StrikeOut", "Text", "Underline"})
    expected.push_back({0, kind, "\"" + std::string(kind) + " from elsewhere\""});
  for (const Variant& variant : kMuPdfVariants)
    ReadEditAndSave(Made(variant), variant.locked, expected);
}

TEST_F(OthersFilesTest, NotesMadeByAWordProcessor) {
  VIDADI_NEEDS(Have("soffice"), "LibreOffice (soffice)", "libreoffice-writer-nogui");
  const std::string convert =
      "HOME=" + Path("") +
      " soffice --headless --convert-to "
      "'pdf:writer_pdf_Export:{\"ExportNotes\":{\"type\":\"boolean\",\"value\":\"true\"}}' "
      "--outdir " +
      Path("") + " " ROBUSTNESS_FIXTURES "/reviewed_letter.fodt";
  ASSERT_EQ(Tool(convert), 0);
  ReadEditAndSave("reviewed_letter.pdf", false,
                  {{0, "Text", "\"Too formal?\""},
                   {0, "Text", "\"Zeichen: äöü — 漢字\\nsecond paragraph of the note\""}});
}

TEST_F(OthersFilesTest, CommentsMadeByPdfBoxDrawnBareLockedAndAppended) {
  VIDADI_NEEDS_PDFBOX();
  std::string errors;
  ASSERT_TRUE(verdant::e2e::CompilePdfBox(PDFBOX_COMMENTS_SOURCE, folder_, errors)) << errors;
  const std::string box = verdant::e2e::PdfBoxCommand(folder_, "PdfBoxComments") + " ";
  const auto made = [&](const std::string& arguments) {
    ASSERT_EQ(Tool(box + arguments), 0) << arguments;
  };
  made("make " + Path("drawn.pdf") + " drawn");
  made("make " + Path("bare.pdf") + " bare");
  made("encrypt " + Path("drawn.pdf") + " " + Path("aes-256.pdf") + " 256");
  made("encrypt " + Path("bare.pdf") + " " + Path("aes-128.pdf") + " 128");
  made("append " + Path("drawn.pdf") + " " + Path("appended.pdf"));
  // PDFBox writes no object streams itself; appended to a file that has them,
  // its update is a cross-reference stream.
  ASSERT_EQ(Tool("qpdf --object-streams=generate " + Path("drawn.pdf") + " " + Path("packed.pdf")),
            0);
  made("append " + Path("packed.pdf") + " " + Path("packed-appended.pdf"));

  std::vector<Comment> expected = {{1, "Square", "\"on a turned page\""},
                                   {2, "Text", "\"on a cropped page\""},
                                   {2, "Circle", "\"across the crop\""}};
  for (const char* kind :
       {"Caret", "Circle", "FileAttachment", "FreeText", "Highlight", "Ink", "Line", "PolyLine",
        "Polygon", "Square", "Squiggly", "Stamp", "StrikeOut", "Text", "Underline"})
    expected.push_back({0, kind, "\"" + std::string(kind) + " from PDFBox\""});
  for (const auto& [input, locked] : {std::pair{"drawn.pdf", false},
                                      {"bare.pdf", false},
                                      {"aes-256.pdf", true},
                                      {"aes-128.pdf", true}}) {
    ReadEditAndSave(input, locked, expected);
  }
  expected.push_back({0, "Text", "\"added later by PDFBox\""});
  for (const char* input : {"appended.pdf", "packed-appended.pdf"})
    ReadEditAndSave(input, false, expected);
}

}  // namespace

namespace {

/// The number of lines of the uncompressed file that hold `key`.
int CountInObjects(const std::string& path, const std::string& key) {
  const std::string command =
      "qpdf --qdf --object-streams=disable " + path + " - | grep -c '" + key + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  int count = -1;
  if (std::fscanf(pipe, "%d", &count) != 1) count = -1;
  pclose(pipe);
  return count;
}

class ViewingLeavesFileTest : public verdant::e2e::BatchFolderTest {
 protected:
  ViewingLeavesFileTest() : BatchFolderTest("viewing", 300) {}
};

// Reading every property of every comment (what the panel, the undo list and
// a selection do) gives unnamed comments a name and pop-up-less ones a
// closed pop-up, yet a save writes neither; the first edit writes the name
// that was read, and only for the comment edited.
TEST_F(ViewingLeavesFileTest, ReadingWritesNoNamesOrPopupsAndAnEditKeepsTheNameRead) {
  VIDADI_NEEDS(Have("mutool"), "mutool", "mupdf-tools");
  ASSERT_EQ(Tool("mutool run " ROBUSTNESS_FIXTURES "/others_comments.js " + Path("mu.pdf")), 0);
  const int names = CountInObjects(Path("mu.pdf"), "/NM");
  const int popups = CountInObjects(Path("mu.pdf"), "/Subtype /Popup");
  ASSERT_EQ(names, 0);

  const auto viewed = Batch(
      "var all = this.getVidadi() || [], unnamed = 0;\n"
      "for (var i = 0; i < all.length; i++) {\n"
      "  var p = all[i].getProps();\n"
      "  if (!p.name || p.popupOpen !== false) unnamed++;\n"
      "}\n"
      "console.log(all.length + ' ' + unnamed);\n",
      "mu.pdf", {"-o", Path("viewed.pdf")});
  ASSERT_EQ(viewed.status, 0) << viewed.err;
  EXPECT_EQ(viewed.out, "17 0\n");
  EXPECT_EQ(CountInObjects(Path("viewed.pdf"), "/NM"), 0);
  EXPECT_EQ(CountInObjects(Path("viewed.pdf"), "/Subtype /Popup"), popups);

  const auto edited = Batch(
      "var a = this.getVidadi()[0], name = a.name;\n"
      "a.setProps({ contents: a.contents + ' / seen' });\n"
      "console.log(a.name === name ? a.page + ' ' + name : 'renamed');\n",
      "mu.pdf", {"-o", Path("edited.pdf")});
  ASSERT_EQ(edited.status, 0) << edited.err;
  ASSERT_FALSE(edited.out.empty());
  EXPECT_NE(edited.out, "renamed\n");
  EXPECT_EQ(CountInObjects(Path("edited.pdf"), "/NM"), 1);
  EXPECT_EQ(CountInObjects(Path("edited.pdf"), "/Subtype /Popup"), popups);

  // The name written is the one the comment answered to before the edit.
  const std::string place = edited.out.substr(0, edited.out.size() - 1);
  const std::string page = place.substr(0, place.find(' '));
  const std::string name = place.substr(place.find(' ') + 1);
  const auto found = Batch("var a = this.getAnnot(" + page + ", '" + name +
                               "');\n"
                               "console.log(a ? a.contents : 'missing');\n",
                           "edited.pdf");
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_NE(found.out, "missing\n");
}

}  // namespace
