// verdant --batch placing the catalogue's stamps: every stock stamp shows
// its picture, many placements share one form per rotation, the dynamic
// stamp shows who placed it and when, and a damaged stamp file in the
// user's folder is skipped.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/runtime/identity/user_identity.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/ppm_picture.h"
#include "tests/e2e/program_run.h"

namespace {

namespace fs = std::filesystem;

// Side of the square test page in points. The stamp rectangles below have to stay within it.
constexpr int kPageSide = 600;

// The stock stamps as the build writes them.
const std::vector<std::string>& StockStamps() {
  // Built on the first call and kept for the whole run, so callers may hold the returned
  // reference.
  static const std::vector<std::string> names{
      "SBApproved",   "SBNotApproved", "SBDraft",     "SBFinal",    "SBConfidential",
      "SBForComment", "SBVoid",        "SBCompleted", "APAccepted", "APRejected",
      "APReviewed",   "#DReceived",    "#DChecked"};
  return names;
}

class StampBatchTest : public verdant::e2e::BatchFolderTest {
 protected:
  // Points the user data folder into the test's own folder, replacing any value already set.
  // Programs started later inherit it, so they look for user stamps under data/verdant/stamps,
  // where two tests below put files, and not in the real user's folder.
  StampBatchTest() : BatchFolderTest("stampbatch", kPageSide) {
    setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
  }
  // Returns what std::system gives, where 0 means the command ran and succeeded. Its output is
  // thrown away.
  int Tool(const std::string& command) const {
    return std::system((command + " >/dev/null 2>&1").c_str());
  }
  /// Places each (name, rectangle) on page 0 and saves out.pdf.
  void Place(const std::vector<std::pair<std::string, std::string>>& stamps, int rotate = 0) {
    // Adds one addAnnot statement per stamp. The name and rectangle go in as they stand, so a name
    // must not contain a single quote and a rectangle must already be written as a script array,
    // such as "[100, 100, 400, 200]".
    std::string script;
    for (const auto& [name, rect] : stamps)
      script += "this.addAnnot({type: 'Stamp', page: 0, rect: " + rect + ", AP: '" + name +
                "', rotate: " + std::to_string(rotate) + "});\n";
    const auto run = Batch(script, "in.pdf", {"-o", Path("out.pdf")});
    // A failed run leaves no output worth checking, so this stops before qpdf is asked about it.
    // ASSERT macros return from the function, which is why Place returns void.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Tool("qpdf --check " + Path("out.pdf")), 0) << "qpdf finds the saved file damaged";
  }
};

// Gathers the document's kept appearances from the /AP name tree into a map keyed by entry name,
// such as "SBApproved-ENU-0". The helper walks the tree's nodes, so its depth does not matter. A
// document without the tree gives an empty map.
std::map<std::string, QPDFObjectHandle> Library(QPDF& pdf) {
  std::map<std::string, QPDFObjectHandle> entries;
  QPDFObjectHandle tree = pdf.getRoot().getKey("/Names").getKey("/AP");
  if (!tree.isDictionary()) return entries;
  for (auto [key, form] : QPDFNameTreeObjectHelper(tree, pdf)) entries[key] = form;
  return entries;
}

/// Every stream reached from the object, by object number.
void Reach(QPDFObjectHandle object, std::set<QPDFObjGen>& seen,
           std::vector<QPDFObjectHandle>& out) {
  // An indirect object is followed only the first time it is met, which ends the walk on circular
  // references. Direct objects have no number of their own and are walked wherever they occur. A
  // caller that passes the same set again counts shared streams once.
  if (object.isIndirect() && !seen.insert(object.getObjGen()).second) return;
  if (object.isStream()) {
    out.push_back(object);
    // A form's dictionary holds its /Resources, and through these the forms nested inside it are
    // reached.
    Reach(object.getDict(), seen, out);
  } else if (object.isDictionary()) {
    for (auto& key : object.getKeys()) Reach(object.getKey(key), seen, out);
  } else if (object.isArray()) {
    for (auto item : object.aitems()) Reach(item, seen, out);
  }
}

// Stamps come in page order and, within a page, in the order of its /Annots array. Other kinds of
// annotation are left out.
std::vector<QPDFObjectHandle> Annots(QPDF& pdf) {
  std::vector<QPDFObjectHandle> annots;
  for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages())
    for (auto annot : page.getObjectHandle().getKey("/Annots").aitems())
      if (annot.getKey("/Subtype").isNameAndEquals("/Stamp")) annots.push_back(annot);
  return annots;
}

// Filters such as Flate are decoded first, so callers can search for plain drawing operators. The
// length comes from the buffer because the data has no terminating zero.
std::string Data(QPDFObjectHandle stream) {
  const auto data = stream.getStreamData(qpdf_dl_generalized);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// The margin below 255 lets nearly white pixels, as smoothing leaves at edges, still count as
// white.
bool IsWhite(const std::array<int, 3>& c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; }

TEST_F(StampBatchTest, EveryStockStampShowsItsPicture) {
  std::vector<std::pair<std::string, std::string>> stamps;
  for (std::size_t i = 0; i < StockStamps().size(); ++i) {
    // Lays the stamps out in two columns and rows 80 points apart. Index 0 starts at (20, 20) and
    // index 12 at (20, 500), so its top edge at 570 still lies on the page. The right column runs
    // from 310 to 570.
    const int x = 20 + static_cast<int>(i % 2) * 290, y = 20 + static_cast<int>(i / 2) * 80;
    stamps.emplace_back(StockStamps()[i], "[" + std::to_string(x) + ", " + std::to_string(y) +
                                              ", " + std::to_string(x + 260) + ", " +
                                              std::to_string(y + 70) + "]");
  }
  Place(stamps);
  // At 72 dots per inch one point becomes one pixel, so page coordinates can serve as picture
  // coordinates without scaling.
  ASSERT_EQ(Tool("pdftoppm -r 72 -f 1 -l 1 " + Path("out.pdf") + " " + Path("page")), 0);
  const verdant::e2e::Picture picture(Path("page-1.ppm"));
  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  const auto annots = Annots(pdf);
  ASSERT_EQ(annots.size(), StockStamps().size());
  for (auto annot : annots) {
    const auto name = annot.getKey("/Name").getName();
    SCOPED_TRACE(name);
    // A picture of the stamp (not the crossed box of a stamp without one):
    // its frame's colour on the rectangle's inner edge, white in between.
    const auto rect = annot.getKey("/Rect").getArrayAsRectangle();
    int coloured = 0;
    for (int x = static_cast<int>(rect.llx); x < rect.urx; ++x)
      for (int y = static_cast<int>(rect.lly); y < rect.ury; ++y) {
        const auto c = picture.At(x, y);
        // Counts pixels that are tinted or dark. A light grey such as (200, 200, 200) is ignored,
        // while (200, 40, 40) and black both count.
        coloured += !IsWhite(c) && (c[0] != c[1] || c[1] != c[2] || c[0] < 150);
      }
    EXPECT_GT(coloured, 200);
    // A new set for each stamp, so that streams shared with an earlier stamp are still found for
    // this one.
    std::set<QPDFObjGen> seen;
    std::vector<QPDFObjectHandle> streams;
    Reach(annot.getKey("/AP"), seen, streams);
    bool painted = false;
    for (auto& stream : streams)
      painted = painted || Data(stream).find(") Tj") != std::string::npos;
    EXPECT_TRUE(painted) << "no text of the stamp in its appearance";
  }
}

TEST_F(StampBatchTest, ManyPlacementsShareOneFormPerRotation) {
  std::string script;
  // Makes 100 overlapping positions for each of two rotations, 200 stamps in all. rotate / 90 also
  // picks the page, so upright stamps go on page 0 and turned ones on page 1. For i = 37 the
  // rectangle is [35, 15, 135, 55].
  for (int i = 0; i < 100; ++i)
    for (const int rotate : {0, 90})
      script += "this.addAnnot({type: 'Stamp', page: " + std::to_string(rotate / 90) + ", rect: [" +
                std::to_string(5 * (i % 10)) + ", " + std::to_string(5 * (i / 10)) + ", " +
                std::to_string(5 * (i % 10) + 100) + ", " + std::to_string(5 * (i / 10) + 40) +
                "], AP: 'SBApproved', rotate: " + std::to_string(rotate) + "});\n";
  const auto run = Batch(script, "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  const auto library = Library(pdf);
  // Two entries for 200 stamps: the key joins name, language and rotation, and only the rotation
  // differs here.
  EXPECT_EQ(library.size(), 2u);
  EXPECT_TRUE(library.count("SBApproved-ENU-0"));
  EXPECT_TRUE(library.count("SBApproved-ENU-90"));
  // The stamp's own drawing is stored once per rotation, however many
  // comments show it.
  std::set<QPDFObjGen> seen;
  std::vector<QPDFObjectHandle> streams;
  // One set serves all the annotations, so a form reached from many of them enters the list once.
  // With a set per annotation the count below would grow with the number of stamps.
  for (auto annot : Annots(pdf)) Reach(annot.getKey("/AP"), seen, streams);
  int drawings = 0;
  for (auto& stream : streams) drawings += Data(stream).find("(APPROVED) Tj") != std::string::npos;
  EXPECT_EQ(Annots(pdf).size(), 200u);
  EXPECT_EQ(drawings, 2);
}

TEST_F(StampBatchTest, TheDynamicStampShowsWhoAndWhen) {
  Place({{"#DReceived", "[100, 100, 400, 200]"}});
  // The expected text takes identity field 1, or field 0 when that is empty. The stamp has to make
  // the same choice for the search below to match.
  std::string name = verdant::IdentityFieldValue(1);
  if (name.empty()) name = verdant::IdentityFieldValue(0);
  // The date takes ten characters and a terminating zero, which fits in the 16 bytes. It is in
  // local time.
  char today[16];
  const std::time_t now = std::time(nullptr);
  std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  // It is never kept in the document's library.
  EXPECT_TRUE(Library(pdf).empty());
  std::set<QPDFObjGen> seen;
  std::vector<QPDFObjectHandle> streams;
  for (auto annot : Annots(pdf)) Reach(annot.getKey("/AP"), seen, streams);
  bool shown = false;
  for (auto& stream : streams)
    shown =
        shown || Data(stream).find("(By " + name + " on " + today + ") Tj") != std::string::npos;
  EXPECT_TRUE(shown) << "the stamp does not say who placed it and when";
  ASSERT_EQ(Tool("pdftoppm -r 72 -f 1 -l 1 " + Path("out.pdf") + " " + Path("page")), 0);
  const verdant::e2e::Picture picture(Path("page-1.ppm"));
  int coloured = 0;
  for (int x = 100; x < 400; ++x)
    for (int y = 100; y < 200; ++y) coloured += !IsWhite(picture.At(x, y));
  // The rectangle covers 300 by 100 pixels, so just over one per cent of them must be marked.
  EXPECT_GT(coloured, 300);
}

TEST_F(StampBatchTest, ADamagedStampFileIsSkipped) {
  const fs::path folder = Path("data") + "/verdant/stamps";
  fs::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the program starts. It has a PDF header but no cross-reference table or trailer.
  std::ofstream(folder / "aaa-broken.pdf") << "%PDF-1.4\n1 0 obj << /Type /Catalog >>";
  Place({{"SBDraft", "[100, 100, 300, 160]"}});
  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  // The stock stamp can only be in the library if loading the stamps went on despite the broken
  // file.
  EXPECT_TRUE(Library(pdf).count("SBDraft-ENU-0"));
}

// Another program's stamps name a standard stamp and carry no picture. Once
// moved, one whose meaning a stock stamp has shows that stamp inside its
// box; a name of no stock meaning keeps the crossed box.
TEST_F(StampBatchTest, StandardNamesFromOtherProgramsShowTheStockStampOfTheirMeaning) {
  struct Case {
    const char* name;
    const char* drawn;  // the stock stamp's text, or null for the crossed box
  };
  const Case cases[] = {{"Approved", "(APPROVED) Tj"},
                        {"Confidential", "(CONFIDENTIAL) Tj"},
                        {"ForComment", "(FOR COMMENT) Tj"},
                        {"TopSecret", nullptr}};
  std::string annots, refs, script;
  // Objects 1 to 3 are the catalogue, the page tree and the page, so the annotations take numbers
  // from 5 on. The number also sets the height: 5 gives y = 40 and 8 gives y = 400.
  int number = 5;
  for (const Case& c : cases) {
    const int y = 40 + 120 * (number - 5);
    annots += std::to_string(number) + " 0 obj << /Type /Annot /Subtype /Stamp /Rect [100 " +
              std::to_string(y) + " 400 " + std::to_string(y + 100) + "] /Name /" + c.name +
              " /NM (" + c.name + ") /F 4 >> endobj\n";
    // The number goes up only here, after the object and its height have used it. After the last
    // case it is 9, one more than the highest object number, as /Size requires.
    refs += std::to_string(number++) + " 0 R ";
    // The script finds each stamp by its /NM and moves it 20 points to the right, keeping its
    // size.
    script += "this.getAnnot(0, '" + std::string(c.name) + "').rect = [120, " + std::to_string(y) +
              ", 420, " + std::to_string(y + 100) + "];\n";
  }
  // The file is written without a cross-reference table, which qpdf rebuilds when it copies the
  // file to others.pdf. The batch run opens that copy.
  Write("other.pdf",
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 600 600] /Annots [" +
            refs + "] >> endobj\n" + annots + "trailer << /Size " + std::to_string(number) +
            " /Root 1 0 R >>\n%%EOF\n");
  ASSERT_NE(Tool("qpdf " + Path("other.pdf") + " " + Path("others.pdf")), 2);
  const auto run = Batch(script, "others.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(Tool("qpdf --check " + Path("out.pdf")), 0) << "qpdf finds the saved file damaged";
  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  const auto stamps = Annots(pdf);
  ASSERT_EQ(stamps.size(), std::size(cases));
  // The stamps are matched to the cases by position, as both follow the order of the page's
  // /Annots array.
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto annot = stamps[i];
    EXPECT_EQ(annot.getKey("/Name").getName(), std::string("/") + c.name) << "the name is kept";
    std::set<QPDFObjGen> seen;
    std::vector<QPDFObjectHandle> streams;
    Reach(annot.getKey("/AP"), seen, streams);
    bool drawn = false;
    // The null test comes first because find must not be given a null pointer. A case without text
    // therefore stays false, which is what the next check expects of it.
    for (auto& stream : streams)
      drawn = drawn || (c.drawn != nullptr && Data(stream).find(c.drawn) != std::string::npos);
    EXPECT_EQ(drawn, c.drawn != nullptr);
    // The stamp stays in the box it was moved to (the crossed box does not
    // move without a picture).
    if (c.drawn == nullptr) continue;
    const auto rect = annot.getKey("/Rect").getArrayAsRectangle();
    const double y = 40 + 120 * static_cast<double>(i);
    // Half a point of slack allows for rounding. The stamp may be smaller than its box, so only
    // the outer limits are checked, and the width test below rules out one that has shrunk to
    // almost nothing.
    EXPECT_GE(rect.llx, 119.5);
    EXPECT_LE(rect.urx, 420.5);
    EXPECT_GE(rect.lly, y - 0.5);
    EXPECT_LE(rect.ury, y + 100.5);
    EXPECT_GT(rect.urx - rect.llx, 100);
  }
}

/// A user stamp file of one dynamic stamp whose page has a text field per
/// calculation script.
void WriteScriptedStamp(const std::string& path, const std::vector<std::string>& scripts) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  QPDFObjectHandle page = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 100] /Resources << >> >>"));
  page.replaceKey("/Contents", pdf.newStream(std::string("0 0 1 RG 2 w 5 5 290 90 re S")));
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
  // Fetches the page back from the document, so the keys added below land on the page that is in
  // its page tree.
  page = QPDFPageDocumentHelper(pdf).getAllPages().back().getObjectHandle();
  QPDFObjectHandle fields = QPDFObjectHandle::newArray();
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    // Field and widget share one dictionary. The first sits at [10 10 290 30] and the next at [10
    // 40 290 60], so they do not overlap. /DA names the font /F1, which is looked up in the form's
    // /DR resources set below.
    QPDFObjectHandle field = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 /DA (/F1 10 Tf 0 g) /Rect [10 " +
        std::to_string(10 + 30 * i) + " 290 " + std::to_string(30 + 30 * i) + "] >>"));
    field.replaceKey("/T", QPDFObjectHandle::newString("f" + std::to_string(i)));
    QPDFObjectHandle action = QPDFObjectHandle::parse("<< /S /JavaScript >>");
    action.replaceKey("/JS", QPDFObjectHandle::newString(scripts[i]));
    QPDFObjectHandle triggers = QPDFObjectHandle::newDictionary();
    // /C under /AA is the calculate action, so the script runs when the field's value is worked
    // out.
    triggers.replaceKey("/C", action);
    field.replaceKey("/AA", triggers);
    fields.appendItem(field);
  }
  // As each field is its own widget, the same array serves as the page's /Annots and the form's
  // /Fields.
  page.replaceKey("/Annots", fields);
  QPDFObjectHandle acroForm = QPDFObjectHandle::newDictionary();
  acroForm.replaceKey("/Fields", fields);
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  fonts.replaceKey("/F1", font);
  resources.replaceKey("/Font", fonts);
  acroForm.replaceKey("/DR", resources);
  pdf.getRoot().replaceKey("/AcroForm", acroForm);
  QPDFObjectHandle names = QPDFObjectHandle::newArray();
  // A name tree lists keys and values in turn, so this string is the key and the page after it the
  // value. The test places the stamp by the part before the equals sign, "#Scripted".
  names.appendItem(QPDFObjectHandle::newString("#Scripted=Scripted"));
  names.appendItem(page);
  QPDFObjectHandle tree = QPDFObjectHandle::newDictionary();
  tree.replaceKey("/Names", names);
  QPDFObjectHandle nameDict = QPDFObjectHandle::newDictionary();
  nameDict.replaceKey("/Pages", tree);
  pdf.getRoot().replaceKey("/Names", nameDict);
  QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  info.replaceKey("/Title", QPDFObjectHandle::newString("Scripted"));
  pdf.getTrailer().replaceKey("/Info", info);
  QPDFWriter(pdf, path.c_str()).write();
}

// A calculation that never ends is stopped, and the others still run; no
// script reaches the viewer, files or the network.
TEST_F(StampBatchTest, CalculationsRunBareAndUnderATimeLimit) {
  const fs::path folder = Path("data") + "/verdant/stamps";
  fs::create_directories(folder);
  // The endless script belongs to the first field, so the second field's result shows that
  // stopping one calculation leaves the next to run. typeof gives "undefined" for an undeclared
  // name instead of throwing, so the list is built even when none of the names exist.
  WriteScriptedStamp((folder / "scripted.pdf").string(),
                     {"while (true) {}",
                      "event.value = [typeof XMLHttpRequest, typeof fetch, typeof require, "
                      "typeof app, typeof this.exportComments].join(',');"});
  const auto start = std::chrono::steady_clock::now();
  Place({{"#Scripted", "[100, 100, 400, 200]"}});
  // The limit covers the whole of Place, with the program's start and the qpdf check as well as
  // the stopped script. A steady clock is not disturbed by changes to the system time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  std::set<QPDFObjGen> seen;
  std::vector<QPDFObjectHandle> streams;
  for (auto annot : Annots(pdf)) Reach(annot.getKey("/AP"), seen, streams);
  bool bare = false;
  // The calculated value is drawn as the field's text, so five times "undefined" in one shown
  // string means that none of the five names was there.
  for (auto& stream : streams)
    bare = bare || Data(stream).find("(undefined,undefined,undefined,undefined,undefined) Tj") !=
                       std::string::npos;
  EXPECT_TRUE(bare) << "a calculation saw more than the bare engine";
}

}  // namespace
