// verdant --batch moving comments through FDF files: every comment type
// survives an export and an import into a fresh copy of the pages; FDF
// files written by hand are read; damaged ones change nothing.
#include <gtest/gtest.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"

namespace {

using Handle = QPDFObjectHandle;

// Runs the program in batch mode with short scripts that export and import comments, then checks
// what it printed and what it saved. WriteCommented and Add build a PDF rich in comments with
// qpdf, while the other tests write small FDF files as text. CommentTexts turns the comments of a
// saved PDF into sorted strings through Text, so two files can be compared even though their
// object numbers and compression differ. Runs within a test build on each other: an FDF file or
// PDF written by one is the input of a later one, so their order matters.
class BatchFdfTest : public verdant::e2e::BatchFolderTest {
 protected:
  // The tests count on what in.pdf holds: two pages and no comments, so that each count printed by
  // a script comes from the import alone.
  BatchFdfTest() : BatchFolderTest("fdf", 300) {}

  /// A copy of in.pdf with one comment of every type, their pop-ups, a
  /// reply with a review state, artwork, an attached file and a sound.
  void WriteCommented(const std::string& name) {
    QPDF pdf;
    pdf.processFile(Path("in.pdf").c_str());
    // The helpers are handles into pdf, so changes made through them are in the document that the
    // writer saves below.
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    const char* types[] = {"Text",      "FreeText", "Line",      "Square",         "Circle",
                           "Polygon",   "PolyLine", "Highlight", "Underline",      "Squiggly",
                           "StrikeOut", "Stamp",    "Ink",       "FileAttachment", "Sound",
                           "Caret",     "Redact"};
    int n = 0;
    for (const char* type : types) {
      // The counter picks the page before it is raised, so types alternate between the two pages:
      // Text (0) goes to the first, FreeText (1) to the second, Line (2) to the first again. The
      // same number goes into /Contents and /NM, which keeps every name distinct; an import
      // matches comments by name.
      QPDFPageObjectHelper& page = pages[n % 2];
      const std::string id = std::to_string(n++);
      Handle annot = Handle::parse(
          "<< /Type /Annot /Rect [10 10 60 40] /C [1 0 0] /F 4 /T (Ann) /M (D:20260101120000Z) "
          "/Contents (note " +
          id + ") >>");
      annot.replaceKey("/Subtype", Handle::newName(std::string("/") + type));
      annot.replaceKey("/NM", Handle::newString("c-" + id));
      Handle art = pdf.newStream("1 0 0 rg 0 0 50 30 re f");
      art.getDict().replaceKey("/Type", Handle::newName("/XObject"));
      art.getDict().replaceKey("/Subtype", Handle::newName("/Form"));
      // The artwork's box, 50 by 30, has the size of /Rect [10 10 60 40], so it is drawn unscaled.
      art.getDict().replaceKey("/BBox", Handle::parse("[0 0 50 30]"));
      annot.replaceKey("/AP", Handle::parse("<< >>"));
      // getKey hands back a handle to the same dictionary, so /N lands inside the annotation
      // without storing /AP again. The /EF entry of the attached file is filled the same way.
      annot.getKey("/AP").replaceKey("/N", art);
      const std::string t = type;
      // From here on, types get the entries particular to them, so that the round trip has points,
      // lists of lists, names and nested streams to carry, not just the common keys.
      if (t == "Line") annot.replaceKey("/L", Handle::parse("[10 10 60 40]"));
      if (t == "Polygon" || t == "PolyLine")
        annot.replaceKey("/Vertices", Handle::parse("[10 10 60 10 30 40]"));
      if (t == "Ink") annot.replaceKey("/InkList", Handle::parse("[[10 10 30 30 60 40]]"));
      if (t.size() > 6 && t != "FreeText" && t != "FileAttachment" && t != "PolyLine")
        annot.replaceKey("/QuadPoints", Handle::parse("[10 40 60 40 10 10 60 10]"));
      if (t == "Stamp") annot.replaceKey("/Name", Handle::newName("/Approved"));
      // Notes keep their size and direction at every zoom, as ours do.
      if (t == "Text") annot.replaceKey("/F", Handle::newInteger(28));
      if (t == "FreeText") annot.replaceKey("/DA", Handle::newString("0 g /Helv 12 Tf"));
      if (t == "FileAttachment") {
        Handle file = pdf.newStream("attached bytes\n");
        file.getDict().replaceKey("/Type", Handle::newName("/EmbeddedFile"));
        Handle spec = Handle::parse("<< /Type /Filespec /F (a.txt) /EF << >> >>");
        spec.getKey("/EF").replaceKey("/F", file);
        annot.replaceKey("/FS", spec);
      }
      if (t == "Sound") {
        Handle sound = pdf.newStream(std::string(64, '\x40'));
        // A sound needs its sampling rate in the stream's dictionary; 64 one-byte samples at 8000
        // a second make 8 milliseconds.
        sound.getDict().replaceKey("/R", Handle::newInteger(8000));
        annot.replaceKey("/Sound", sound);
      }
      // The annotation must be an indirect object before Add: Add asks it for its owning document
      // to create the pop-up, and /Parent and /IRT have to refer to this one object rather than
      // hold copies of it.
      annot = pdf.makeIndirectObject(annot);
      Add(page, annot, t != "FreeText" && t != "Sound" && t != "FileAttachment");
      if (t == "Text") {
        // The reply goes on the page of the note it answers, because page is still the one chosen
        // for Text. Its flags, 30, are the note's 28 plus 2 (hidden), as it only carries a review
        // state.
        Handle reply = pdf.makeIndirectObject(Handle::parse(
            "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /T (Bo) /NM (reply-1) "
            "/Contents (agreed) /State (Accepted) /StateModel (Review) /F 30 >>"));
        reply.replaceKey("/IRT", annot);
        reply.replaceKey("/AP", annot.getKey("/AP"));
        Add(page, reply, true);
      }
    }
    const std::string path = Path(name);  // the writer keeps the name until it writes
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
  }

  /// Puts the annotation on the page, with a pop-up when asked: comments
  /// of this program have one, so none is made for them on the way.
  static void Add(QPDFPageObjectHelper& page, Handle annot, bool withPopup) {
    // A page without comments has no /Annots, and getKey then gives null. The new array is put in
    // the page first and filled afterwards, which works because both handles share one array.
    Handle list = page.getObjectHandle().getKey("/Annots");
    if (!list.isArray()) {
      list = Handle::newArray();
      page.getObjectHandle().replaceKey("/Annots", list);
    }
    list.appendItem(annot);
    if (!withPopup) return;
    Handle popup = annot.getOwningQPDF()->makeIndirectObject(
        Handle::parse("<< /Type /Annot /Subtype /Popup /Rect [100 100 250 200] /Open false >>"));
    // The two now point at each other. This cycle is why Text writes /Popup and /Parent as short
    // labels instead of following them.
    popup.replaceKey("/Parent", annot);
    annot.replaceKey("/Popup", popup);
    list.appendItem(popup);
  }

  /// Each page's comments as sorted texts: references to other comments by
  /// their /NM, /P left out, streams by their data.
  std::vector<std::vector<std::string>> CommentTexts(const std::string& name) {
    QPDF pdf;
    pdf.processFile(Path(name).c_str());
    std::vector<std::vector<std::string>> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      std::vector<std::string> texts;
      Handle annots = page.getObjectHandle().getKey("/Annots");
      // A page without an /Annots array yields an empty list but still takes its place in the
      // result, so indexes stay page numbers.
      for (int i = 0; annots.isArray() && i < annots.getArrayNItems(); ++i)
        texts.push_back(Text(annots.getArrayItem(i), 0));
      // The order of /Annots is not part of the comparison, so a comment that merely moved within
      // its page does not fail a test.
      std::sort(texts.begin(), texts.end());
      pages.push_back(texts);
    }
    return pages;
  }

  // Writes an object out as text, calling itself for nested values. References are followed rather
  // than printed for containers, so renumbered objects still compare equal. The depth limit ends
  // any chain of references that the labels for /Popup, /Parent and /IRT do not cut.
  static std::string Text(Handle object, int depth) {
    if (depth > 8) return "...";
    if (object.isStream()) {
      // Data is compared after the general-purpose filters are undone, so a stream that was
      // compressed on saving equals its plain original. /Length and /Filter are left out below for
      // the same reason.
      const std::shared_ptr<Buffer> data = object.getStreamData(qpdf_dl_generalized);
      return Text(object.getDict(), depth + 1) + " stream " +
             std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    if (object.isArray()) {
      std::string text = "[";
      for (Handle item : object.getArrayAsVector()) text += Text(item, depth + 1) + " ";
      return text + "]";
    }
    if (!object.isDictionary()) return object.unparse();
    std::string text = "<<";
    // The keys come as a sorted set, so the order in which a file lists them has no effect on the
    // text.
    for (const std::string& key : object.getKeys()) {
      if (key == "/P" || key == "/Length" || key == "/Filter" || key == "/DL") continue;
      Handle value = object.getKey(key);
      // A target with a name is shown by it, as in "/Parent ->(h-1)"; one without, such as the
      // pop-ups made here, by its subtype: "/Popup ->/Popup".
      if (key == "/Popup" || key == "/Parent" || key == "/IRT")
        text += key + " ->" +
                (value.getKey("/NM").isString() ? value.getKey("/NM").unparse()
                                                : value.getKey("/Subtype").unparse());
      else
        text += key + " " + Text(value, depth + 1);
    }
    return text + ">>";
  }

  // qpdf exits with 2 for errors and 3 for warnings only, so a file with mere warnings passes
  // here. WIFEXITED comes first because the exit status means something only if the command ended
  // normally.
  bool QpdfChecks(const std::string& name) {
    const std::string check = "qpdf --check " + Path(name) + " >/dev/null 2>&1";
    const int status = std::system(check.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) != 2;
  }
};

TEST_F(BatchFdfTest, EveryCommentTypeSurvivesARoundTrip) {
  WriteCommented("commented.pdf");
  // The export run also saves source.pdf, which is later compared with back.pdf. Both have then
  // been written by the program, so changes that come from saving alone do not show up as
  // differences.
  const auto exported = Batch("console.log(this.exportComments('" + Path("c.fdf") + "'));\n",
                              "commented.pdf", {"-o", Path("source.pdf")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "18\n");  // 17 types and a reply; their 15 pop-ups go uncounted
  EXPECT_EQ(Read("c.fdf").rfind("%FDF-1.2", 0), 0u);
  EXPECT_TRUE(QpdfChecks("c.fdf"));

  const auto imported = Batch("var r = this.importComments('" + Path("c.fdf") +
                                  "');\n"
                                  "console.log(r.imported, r.refused, r.skippedPages);\n",
                              "in.pdf", {"-o", Path("back.pdf")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // An import counts pop-ups too: 17 types, 1 reply and 15 pop-ups make 33.
  EXPECT_EQ(imported.out, "33 0 0\n");
  EXPECT_TRUE(QpdfChecks("back.pdf"));
  const auto before = CommentTexts("source.pdf");
  const auto after = CommentTexts("back.pdf");
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t page = 0; page < before.size(); ++page) {
    // The sizes are asserted, not just expected, because the loop below indexes both lists with
    // the same number.
    ASSERT_EQ(before[page].size(), after[page].size()) << "page " << page;
    for (std::size_t i = 0; i < before[page].size(); ++i)
      EXPECT_EQ(before[page][i], after[page][i]) << "page " << page;
  }

  // Importing the same file again replaces each named comment.
  const auto again = Batch("this.importComments('" + Path("c.fdf") +
                               "');\n"
                               "console.log(this.exportComments('" +
                               Path("d.fdf") + "'));\n",
                           "back.pdf");
  ASSERT_EQ(again.status, 0) << again.err;
  // Had the second import added comments instead of replacing them, this would be 36.
  EXPECT_EQ(again.out, "18\n");
}

TEST_F(BatchFdfTest, AnFdfWrittenByHandIsImportedAndMissingPagesAreReported) {
  // /Page counts from 0: the note and its pop-up belong to the second page, while the square asks
  // for page 7 of a two-page document and is skipped. The file has no cross-reference table, so
  // its objects have to be found by reading through it.
  Write("hand.fdf",
        "%FDF-1.2\n"
        "1 0 obj << /FDF << /Annots [2 0 R 3 0 R 4 0 R] /F (in.pdf) >> >> endobj\n"
        "2 0 obj << /Type /Annot /Subtype /Text /Page 1 /Rect [20 20 40 40] /NM (h-1) "
        "/T (Hand) /Contents (from elsewhere) /Popup 3 0 R >> endobj\n"
        "3 0 obj << /Type /Annot /Subtype /Popup /Page 1 /Rect [50 50 200 150] "
        "/Parent 2 0 R >> endobj\n"
        "4 0 obj << /Type /Annot /Subtype /Square /Page 7 /Rect [0 0 10 10] >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n");
  const auto run = Batch("var r = this.importComments('" + Path("hand.fdf") +
                             "');\n"
                             "console.log(r.imported, r.skippedPages);\n",
                         "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The notice about skipped pages shares standard output with the script's own line, hence the
  // searches instead of a comparison of the whole output.
  EXPECT_NE(run.out.find("1 comment(s) of " + Path("hand.fdf") + " are for pages"),
            std::string::npos)
      << run.out;
  // Two imported are the note and its pop-up; one skipped is the square.
  EXPECT_NE(run.out.find("2 1\n"), std::string::npos) << run.out;
  const auto pages = CommentTexts("out.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0].empty());
  ASSERT_EQ(pages[1].size(), 2u);
  // The texts are sorted, so the note comes first: its /Contents sorts ahead of the pop-up's
  // /Parent.
  EXPECT_NE(pages[1][0].find("(from elsewhere)"), std::string::npos) << pages[1][0];
  EXPECT_NE(pages[1][1].find("/Parent ->(h-1)"), std::string::npos) << pages[1][1];
}

TEST_F(BatchFdfTest, ADamagedFdfFailsClearlyAndChangesNothing) {
  // An FDF file, its whole text, and a phrase that the error caught by the script must contain. In
  // badentry.fdf the first entry is good and the second, number 1 counting from 0, has no /Page;
  // the good one must not be imported either.
  struct Case {
    const char* file;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"junk.fdf", "%FDF-1.2\nthis is no FDF\n", "cannot be read"},
      {"nofdf.fdf", "%FDF-1.2\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n",
       "no /FDF dictionary"},
      {"badentry.fdf",
       "%FDF-1.2\n1 0 obj << /FDF << /Annots [2 0 R 3 0 R] >> >> endobj\n"
       "2 0 obj << /Type /Annot /Subtype /Square /Page 0 /Rect [0 0 9 9] >> endobj\n"
       "3 0 obj << /Type /Annot /Subtype /Square /Rect [0 0 9 9] >> endobj\n"
       "trailer << /Root 1 0 R >>\n",
       "entry 1 of /Annots"},
      {"pdf.fdf", "%PDF-1.4\n", "does not start with"},
  };
  for (const Case& c : cases) {
    Write(c.file, c.text);
    // The script catches the error so that it can go on and export, which reveals how many
    // comments the document holds after the failed import. That is also why the status is 0.
    const auto run = Batch("try { this.importComments('" + Path(c.file) +
                               "'); } catch (e) { console.log(String(e)); }\n"
                               "console.log(this.exportComments('" +
                               Path("left.fdf") + "'));\n",
                           "in.pdf");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.file << ": " << run.out;
    // The file is named in the user's words, not by the call that read it.
    EXPECT_NE(run.out.find("The FDF file " + Path(c.file)), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Zil."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("PDModel."), std::string::npos) << run.out;
    // The count stands on a line of its own after the error message, so the newline in front keeps
    // a longer number ending in 0 from matching.
    EXPECT_NE(run.out.find("\n0\n"), std::string::npos) << c.file << ": " << run.out;
  }
  // Nothing catches the error here, so it ends the run with status 1 and is reported on standard
  // error.
  const auto missing = Batch("this.importComments('" + Path("none.fdf") + "');\n", "in.pdf");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.fdf"), std::string::npos) << missing.err;
}

// Each text entry of the comment is a reference to a separate string object. An import that copied
// just the references would leave them pointing at nothing, or at unrelated objects, in the PDF.
TEST_F(BatchFdfTest, StringsKeptAsObjectsOfTheirOwnAreCopiedWhole) {
  Write("objects.fdf",
        "%FDF-1.2\n"
        "1 0 obj << /FDF << /Annots [2 0 R] >> >> endobj\n"
        "2 0 obj << /Type /Annot /Subtype /FreeText /Page 0 /Rect [20 20 200 80] /NM (o-1) "
        "/Contents 6 0 R /T 7 0 R /Subj 8 0 R /DA 9 0 R /RC 10 0 R >> endobj\n"
        "6 0 obj (the text) endobj\n"
        "7 0 obj (Writer) endobj\n"
        "8 0 obj (Topic) endobj\n"
        "9 0 obj (0 g /Helv 12 Tf) endobj\n"
        "10 0 obj (<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\">"
        "<p>the text</p></body>) endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n");
  // Prints the first comment's /Contents, /T and /Subj as the program reads them; the same line is
  // used after each step so that the outputs can be compared.
  const std::string list =
      "var a = this.getVidadi()[0]; console.log(a.contents, a.author, a.subject);\n";
  const auto imported = Batch("this.importComments('" + Path("objects.fdf") + "');\n" + list,
                              "in.pdf", {"-o", Path("imported.pdf")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "the text Writer Topic\n");
  // Saved as what they hold, so that the file reads back the same; and an
  // export of such a file goes through an FDF file into another copy whole.
  const auto exported =
      Batch(list + "this.exportComments('" + Path("again.fdf") + "');\n", "imported.pdf");
  const auto back = Batch("this.importComments('" + Path("again.fdf") + "');\n", "in.pdf",
                          {"-o", Path("back.pdf")});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(exported.out, "the text Writer Topic\n");
  for (const char* saved : {"imported.pdf", "back.pdf"}) {
    const std::string check = "qpdf --check " + Path(saved) + " >/dev/null 2>&1";
    // Stricter than QpdfChecks: the exit status 3 that qpdf gives for warnings fails here.
    EXPECT_EQ(std::system(check.c_str()), 0) << saved;  // no warning either
    const auto reread = Batch(list, saved);
    EXPECT_EQ(reread.out, "the text Writer Topic\n") << saved;
    QPDF pdf;
    pdf.processFile(Path(saved).c_str());
    // /DA and /RC are not among the values the script prints, so they are read from the saved file
    // with qpdf itself.
    Handle annot = QPDFPageDocumentHelper(pdf)
                       .getAllPages()[0]
                       .getObjectHandle()
                       .getKey("/Annots")
                       .getArrayItem(0);
    EXPECT_EQ(annot.getKey("/DA").getStringValue(), "0 g /Helv 12 Tf") << saved;
    EXPECT_NE(annot.getKey("/RC").getStringValue().find("<p>the text</p>"), std::string::npos)
        << saved;
  }
}

// Names have to differ within a page only. The second square on page 0 becomes same-2, while the
// one on page 1 keeps the name it shares with the first.
TEST_F(BatchFdfTest, TwoCommentsOfOneNameOnAPageAreBothKept) {
  Write("twins.fdf",
        "%FDF-1.2\n"
        "1 0 obj << /FDF << /Annots [2 0 R 3 0 R 4 0 R] >> >> endobj\n"
        "2 0 obj << /Type /Annot /Subtype /Square /Page 0 /Rect [20 20 80 80] /NM (same) "
        "/Contents (first) >> endobj\n"
        "3 0 obj << /Type /Annot /Subtype /Square /Page 0 /Rect [100 100 160 160] /NM (same) "
        "/Contents (second) >> endobj\n"
        "4 0 obj << /Type /Annot /Subtype /Square /Page 1 /Rect [100 100 160 160] /NM (same) "
        "/Contents (other page) >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n");
  const auto run = Batch("var r = this.importComments('" + Path("twins.fdf") +
                             "');\n"
                             "console.log(r.imported, r.renamed);\n"
                             "var a = this.getVidadi();\n"
                             "for (var i = 0; i < a.length; i++)\n"
                             "  console.log(a[i].page, a[i].name, a[i].contents);\n",
                         "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("1 comment(s) of " + Path("twins.fdf") + " shared a name"),
            std::string::npos)
      << run.out;
  // All three are imported and one is renamed, giving "3 1"; the lines after it list page, name
  // and contents, and show that neither twin replaced the other.
  EXPECT_NE(run.out.find("3 1\n0 same first\n0 same-2 second\n1 same other page\n"),
            std::string::npos)
      << run.out;
}

TEST_F(BatchFdfTest, ADocumentWithoutCommentsExportsAValidEmptyFdf) {
  const auto run =
      Batch("console.log(this.exportComments('" + Path("empty.fdf") + "'));\n", "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0\n");
  // Searching backwards from position 0 can match only at the start, so this tests that the file
  // begins with the FDF header even with no comments to hold.
  EXPECT_EQ(Read("empty.fdf").rfind("%FDF-1.2", 0), 0u);
  EXPECT_TRUE(QpdfChecks("empty.fdf"));
}

}  // namespace
