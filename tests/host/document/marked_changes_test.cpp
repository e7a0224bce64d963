// A save writes what the document marked as changed, found without reading
// its file again or comparing objects: a change through the host's tables
// lands in the update, an unchanged object is neither read nor written, and
// a new object takes a number past the file's without the library parsing
// every object first.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_table_access.h"
#include "host/document/objects/zil_ops.h"
#include "host/forms/stamp_file_ops.h"
#include "host/runtime/core/atom_table.h"
#include "pdmodel_table.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant {
namespace {

// Each square brings two indirect objects, itself and its appearance stream, so 600 squares make
// 1200 objects. Reading them all would far overrun the two extra reads the first test grants.
constexpr int kSquares = 600;

// Takes the corners as left, bottom, right, top and passes them on in the struct's order of left,
// top, right, bottom: Box(1, 2, 3, 4) gives {1, 4, 3, 2} in Fixed values.
FixedRect Box(int left, int bottom, int right, int top) {
  return {Fixed::FromInt(left), Fixed::FromInt(top), Fixed::FromInt(right), Fixed::FromInt(bottom)};
}

// Binary mode matters because the tests compare saved files byte for byte. A path that cannot be
// opened yields an empty string, not an error.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& word) {
  std::size_t found = 0;
  // The search resumes one character past the last hit, not past the whole word, so overlapping
  // hits count too: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++found;
  return found;
}

// Answers the status from std::system, 0 when the command ran and succeeded. A tool that is not
// installed makes the shell answer nonzero, so the tests that expect 0 need qpdf and mutool on the
// path.
int Quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

/// One page with many squares, each with its appearance, packed in object
/// streams as this program's own saves write them; or as a plain table.
std::string ManySquares(const std::filesystem::path& folder, bool packed) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  page.replaceKey("/Contents", pdf.newStream("BT ET"));
  QPDFObjectHandle annots = QPDFObjectHandle::newArray();
  for (int i = 0; i < kSquares; ++i) {
    QPDFObjectHandle appearance = pdf.newStream("0 0 1 rg 0 0 10 10 re f");
    appearance.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 10 10]"));
    QPDFObjectHandle square = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Square /Rect [10 10 20 20] /BS << /W 1 >> >>"));
    square.replaceKey("/AP", QPDFObjectHandle::newDictionary());
    square.getKey("/AP").replaceKey("/N", appearance);
    square.replaceKey("/P", page);
    annots.appendItem(square);
  }
  // The list is made an object of its own, so the page holds just a reference to it and an update
  // can carry a new list apart from the page.
  page.replaceKey("/Annots", pdf.makeIndirectObject(annots));
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  const std::string path = (folder / (packed ? "packed.pdf" : "table.pdf")).string();
  QPDFWriter writer(pdf, path.c_str());
  writer.setObjectStreamMode(packed ? qpdf_o_generate : qpdf_o_disable);
  writer.write();
  return path;
}

// The reference low belongs to the open document and is valid until Close; page carries one
// reference that Close gives back.
struct Opened {
  PDDoc doc;
  PDPage page;
  LowLevelDocument& low;
};

Opened Open(const std::string& path) {
  const PDDoc doc = OpenDocument(path);
  return {doc, pdmodel::AcquirePage(doc, 0), ModelDocumentOf(doc, "test").low()};
}

void Close(Opened& opened) {
  pdmodel::ReleasePage(opened.page);
  pdmodel::CloseDoc(opened.doc);
}

// Appended annotations land at the end of the list, so this finds the newest one on the first
// page. The list must have at least one entry, since an empty one would ask for index -1.
QPDFObjectHandle LastAnnot(QPDF& pdf) {
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  QPDFObjectHandle annots = page.getKey("/Annots");
  return annots.getArrayItem(annots.getArrayNItems() - 1);
}

TEST(MarkedChanges, ASaveReadsAndWritesOnlyWhatChanged) {
  testing::SamplePdfs files;
  for (const bool packed : {true, false}) {
    SCOPED_TRACE(packed ? "object streams" : "table");
    const std::string path = ManySquares(files.folder(), packed);
    const std::string before = Bytes(path);
    // A separate reader looks up /Size, which leaves the tested document's count of objects read
    // alone. /Size is one more than the highest number in use, hence the first number free for a
    // new object.
    const int size = [&] {
      QPDF plain;
      plain.processFile(path.c_str());
      return plain.getTrailer().getKey("/Size").getIntValueAsInt();
    }();
    Opened opened = Open(path);
    // What taking up the page read (its list and comments, not their
    // appearances); from here on only what changes may be read.
    const std::size_t read = ObjectsReadFromFile(opened.low.pdf()).size();
    const FixedRect rect = Box(100, 100, 200, 200);
    const PDAnnot made =
        pdmodel::CreateAnnotOnPage(opened.page, InternAtom("Circle"), &rect, kPDAnnotAppend);
    const ZilObj dict = pdmodel::AnnotObject(made);
    // The upper 32 bits of word1 hold the object's number: a file with /Size 1205 would allow 1205
    // and up.
    EXPECT_GE(static_cast<int>(dict.word1 >> 32), size) << "a number past the file's";
    EXPECT_LE(ObjectsReadFromFile(opened.low.pdf()).size(), read + 2) << "no object was parsed";

    const std::string saved = (files.folder() / "saved.pdf").string();
    SaveDocument(opened.doc, saved);
    EXPECT_LE(ObjectsReadFromFile(opened.low.pdf()).size(), read + 2)
        << "the save compared nothing";
    const std::string after = Bytes(saved);
    // An update leaves the file's bytes in front and appends to them. This must be a fatal check,
    // because the substr below throws when the saved file is shorter than the first one.
    ASSERT_EQ(after.compare(0, before.size(), before), 0);
    const std::string update = after.substr(before.size());
    // The page, its list and the new circle; packed, the circle goes into an object stream of
    // comments apart from the page's.
    EXPECT_LE(Count(update, " obj\n"), 3u) << update;
    EXPECT_EQ(Count(update, "/Type/ObjStm"), packed ? 2u : 0u) << update;

    // Saving again with no change adds nothing.
    SaveDocument(opened.doc, saved);
    EXPECT_EQ(Bytes(saved), after);
    Close(opened);
    EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
    EXPECT_EQ(Quietly("mutool show " + saved + " trailer"), 0);
    QPDF back;
    back.processFile(saved.c_str());
    EXPECT_EQ(LastAnnot(back).getKey("/Subtype").getName(), "/Circle");
  }
}

// stat follows symbolic links, so a link answers the inode of the file it points to. A path that
// does not exist answers 0, which differs from the inode a save then creates there.
ino_t InodeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(MarkedChanges, ASaveWithNoChangeRewritesOnlyWhatIsNotItsOwnFileUntouched) {
  const struct {
    const char* what;
    bool rewritten;
    // Given the document's file, readies the target and answers its path.
    std::function<std::string(const std::string&)> target;
  } cases[] = {
      {"its own file", false, [](const std::string& path) { return path; }},
      {"a link to its own file", false,
       [](const std::string& path) {
         const std::string link = path + ".link";
         std::filesystem::create_symlink(path, link);
         return link;
       }},
      {"its own path, where another program put a new file", true,
       [](const std::string& path) {
         const std::string other = path + ".other";
         // The temporary stream closes at the end of this statement, so the text is written out
         // before the rename. Both files exist at that moment, which gives the new one a different
         // inode under the old path.
         std::ofstream(other) << "not the document";
         std::filesystem::rename(other, path);
         return path;
       }},
      {"another path", true, [](const std::string& path) { return path + ".copy.pdf"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::SamplePdfs files;
    const std::string path = files.WithPages(2);
    const std::string before = Bytes(path);
    Opened opened = Open(path);
    const std::string target = c.target(path);
    // Taken after the target is readied and before the save, so that in the third case it is the
    // foreign file's inode and not the document's.
    const ino_t inode = InodeOf(target);
    SaveDocument(opened.doc, target);
    EXPECT_EQ(Bytes(target), before);
    EXPECT_EQ(InodeOf(target) != inode, c.rewritten) << "a rewrite renames a new file in place";
    // A change after it is written, to the same file.
    const FixedRect rect = Box(0, 0, 50, 50);
    pdmodel::CreateAnnotOnPage(opened.page, InternAtom("Circle"), &rect, kPDAnnotAppend);
    SaveDocument(opened.doc, target);
    Close(opened);
    EXPECT_GT(Bytes(target).size(), before.size());
    EXPECT_EQ(Bytes(target).compare(0, before.size(), before), 0);
    EXPECT_EQ(Quietly("qpdf --check " + target), 0);
  }
}

TEST(MarkedChanges, ChangesOfDirectObjectsReachTheFileThroughTheirHolder) {
  testing::SamplePdfs files;
  const std::string path = ManySquares(files.folder(), true);
  Opened opened = Open(path);
  const ZilDoc zdoc = opened.low.handle();
  const ZilObj square = pdmodel::AnnotObject(pdmodel::PageAnnotAt(opened.page, 3));
  // A direct dictionary read from the comment knows its holder.
  const ZilObj border = zil::DictGet(square, InternAtom("BS"));
  zil::DictPut(border, InternAtom("W"), zil::NewInteger(zdoc, false, 7));
  // One built apart and stored only through another learns of none: the
  // save finds who holds it.
  const ZilObj outer = zil::NewDict(zdoc, false, 1);
  const ZilObj inner = zil::NewDict(zdoc, false, 1);
  zil::DictPut(outer, InternAtom("Inner"), inner);
  // inner went into outer while outer itself was held by nothing, so it is here that both become
  // reachable from a numbered object.
  zil::DictPut(square, InternAtom("Outer"), outer);
  const FixedRect small = Box(0, 0, 5, 5);
  pdmodel::SetAnnotRect(pdmodel::PageAnnotAt(opened.page, 4), &small);
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(opened.doc, saved);
  // The change is made to the innermost dictionary after a save, two levels below the square, and
  // the second save must still write the square again.
  zil::DictPut(inner, InternAtom("Late"), zil::NewInteger(zdoc, false, 9));
  SaveDocument(opened.doc, saved);
  Close(opened);

  QPDF back;
  back.processFile(saved.c_str());
  QPDFObjectHandle page = back.getAllPages().at(0);
  QPDFObjectHandle annots = page.getKey("/Annots");
  QPDFObjectHandle third = annots.getArrayItem(3);
  EXPECT_EQ(third.getKey("/BS").getKey("/W").getIntValue(), 7);
  EXPECT_EQ(third.getKey("/Outer").getKey("/Inner").getKey("/Late").getIntValue(), 9);
  EXPECT_EQ(annots.getArrayItem(4).getKey("/Rect").unparse(), "[ 0 0 5 5 ]");
  EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
}

TEST(MarkedChanges, AnObjectMadeBeforeASaveIsWrittenWhenSomethingReachesItLater) {
  testing::SamplePdfs files;
  const std::string path = files.WithPages(1);
  Opened opened = Open(path);
  const FixedRect rect = Box(0, 0, 50, 50);
  // CreateAnnot makes the object without putting it on the page's list, so the first save finds
  // nothing that leads to the square. It is made before that save so that its number falls within
  // the range the save covers.
  const PDAnnot kept = pdmodel::CreateAnnot(opened.page, InternAtom("Square"), &rect);
  const PDAnnot added = pdmodel::CreateAnnot(opened.page, InternAtom("Circle"), &rect);
  pdmodel::AddAnnot(opened.page, kPDAnnotAppend, added);
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(opened.doc, saved);
  // The square's number lies below the last save's /Size, yet it was never
  // written: adding it now must write it.
  pdmodel::AddAnnot(opened.page, kPDAnnotAppend, kept);
  SaveDocument(opened.doc, saved);
  Close(opened);
  QPDF back;
  back.processFile(saved.c_str());
  EXPECT_EQ(LastAnnot(back).getKey("/Subtype").getName(), "/Square");
  EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
}

TEST(MarkedChanges, AChangeWithoutAnObjectNamedWritesWhatWasRead) {
  testing::SamplePdfs files;
  const std::string path = files.WithPages(1);
  Opened opened = Open(path);
  // The edit goes straight through the PDF library, past the host's tables, so nothing records
  // which object changed.
  QPDFObjectHandle square = LastAnnot(opened.low.pdf());
  square.replaceKey("/T", QPDFObjectHandle::newString("told vaguely"));
  // Without an object named, the save must consider the objects already read; the square is one of
  // them, since the edit above read it.
  opened.low.MarkChanged();
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(opened.doc, saved);
  Close(opened);
  QPDF back;
  back.processFile(saved.c_str());
  EXPECT_EQ(LastAnnot(back).getKey("/T").getUTF8Value(), "told vaguely");
  EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
}

TEST(MarkedChanges, TheStampFileOperationsChangesReachTheFile) {
  testing::SamplePdfs files;
  const struct {
    const char* what;
    std::function<void(PDDoc)> change;
    std::function<bool(QPDF&)> saved;
  } cases[] = {
      {"a page deleted", [](PDDoc doc) { forms::DeletePage(doc, 0); },
       [](QPDF& pdf) { return pdf.getAllPages().size() == 1; }},
      {"an info dictionary made",
       [](PDDoc doc) {
         // The entry put into this dictionary must reach the file through the trailer's /Info, so
         // the check reads it from there and not from a page.
         const ZilObj info = forms::DocInfoDict(doc, true);
         zil::DictPut(info, InternAtom("Title"),
                      zil::NewName(pdmodel::ZilDocOfDoc(doc), false, InternAtom("Stamps")));
       },
       [](QPDF& pdf) { return pdf.getTrailer().getKey("/Info").getKey("/Title").isName(); }},
      {"the streams compressed", [](PDDoc doc) { EXPECT_TRUE(forms::CompressDoc(doc)); },
       [](QPDF& pdf) {
         QPDFObjectHandle page = pdf.getAllPages().at(0);
         return page.getKey("/Contents")
             .getDict()
             .getKey("/Filter")
             .isNameAndEquals("/FlateDecode");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = files.WithPages(2);
    const PDDoc doc = OpenDocument(path);
    c.change(doc);
    // Asked before the save, because a successful save clears the flag.
    EXPECT_NE(pdmodel::DocFlags(doc) & kPDDocNeedsSave, 0u) << "the document knows it changed";
    const std::string saved = (files.folder() / "saved.pdf").string();
    SaveDocument(doc, saved);
    pdmodel::CloseDoc(doc);
    QPDF back;
    back.processFile(saved.c_str());
    EXPECT_TRUE(c.saved(back));
    EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
  }
}

}  // namespace
}  // namespace verdant
