// Saving appends: the bytes a document was read from stay as they were, and
// what changed follows in an update of the file's own kind, readable by the
// independent judges; a full save only where one is asked for.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/save/incremental_update.h"
#include "host/document/save/save_base.h"
#include "pdmodel_table.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant {
namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& word) {
  std::size_t found = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++found;
  return found;
}

int Quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

/// The same pages written with object streams and a cross-reference stream.
std::string WithXrefStream(const std::string& plain, const std::filesystem::path& folder) {
  QPDF pdf;
  pdf.processFile(plain.c_str());
  const std::string path = (folder / "packed.pdf").string();
  QPDFWriter writer(pdf, path.c_str());
  writer.setObjectStreamMode(qpdf_o_generate);
  writer.write();
  return path;
}

/// Gives the first page a text note with a string and an appearance stream,
/// and renames the page's existing square: one changed object, new ones.
void AddNote(PDDoc doc, const std::string& words) {
  LowLevelDocument& low = ModelDocumentOf(doc, "test").low();
  QPDF& pdf = low.pdf();
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  const std::string drawing = std::string(200, ' ') + "1 0 0 rg 0 0 20 20 re f";
  QPDFObjectHandle appearance = pdf.newStream(drawing);
  appearance.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 20 20]"));
  QPDFObjectHandle note = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /NM (n#1) >>"));
  note.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(words));
  note.replaceKey("/AP", QPDFObjectHandle::newDictionary());
  note.getKey("/AP").replaceKey("/N", appearance);
  page.getKey("/Annots").appendItem(note);
  page.getKey("/Annots").getArrayItem(0).replaceKey("/T", QPDFObjectHandle::newString("Ann"));
  // Marked as the host's operations mark them: the list as a direct object
  // whose holder the save finds, the square by its number.
  low.MarkChanged(page.getKey("/Annots"));
  low.MarkChanged(page.getKey("/Annots").getArrayItem(0));
}

std::string NoteWords(const std::string& path, const char* password = "") {
  QPDF pdf;
  pdf.processFile(path.c_str(), password);
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  QPDFObjectHandle annots = page.getKey("/Annots");
  return annots.getArrayItem(annots.getArrayNItems() - 1).getKey("/Contents").getUTF8Value();
}

TEST(IncrementalSave, AppendsAnUpdateOfTheFilesOwnKindThatJudgesRead) {
  testing::SamplePdfs files;
  const std::string table = files.WithPages(2);
  const struct {
    std::string path;
    const char* section;  // what the update's cross-reference section starts with
  } cases[] = {{table, "\nxref\n"}, {WithXrefStream(table, files.folder()), "/Type/XRef"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string before = Bytes(c.path);
    const PDDoc doc = OpenDocument(c.path);
    EXPECT_TRUE(SaveAppends(doc));
    AddNote(doc, "first note");
    const std::string saved = (files.folder() / "saved.pdf").string();
    SaveDocument(doc, saved);
    std::string after = Bytes(saved);
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << "the original bytes are kept";
    const std::string update = after.substr(before.size());
    EXPECT_NE(update.find(c.section), std::string::npos) << update.substr(0, 400);
    EXPECT_NE(update.find("/Prev "), std::string::npos);
    // The page and the square changed; nothing else of the file is written again. Beside a
    // cross-reference stream the dictionaries go packed into object streams, the comments
    // apart from the page.
    const bool packs = c.section[1] != 'x';
    EXPECT_EQ(Count(update, " obj\n"), 4u) << update;
    EXPECT_EQ(Count(update, "/Type/ObjStm"), packs ? 2u : 0u) << update;
    EXPECT_EQ(NoteWords(saved), "first note");

    // A second save goes on the first, over the same file.
    AddNote(doc, "second note");
    SaveDocument(doc, saved);
    const std::string again = Bytes(saved);
    EXPECT_EQ(again.compare(0, after.size(), after), 0);
    EXPECT_EQ(NoteWords(saved), "second note");
    // Saving what did not change copies the file as it is.
    const std::string copy = (files.folder() / "copy.pdf").string();
    SaveDocument(doc, copy);
    EXPECT_EQ(Bytes(copy), again);
    pdmodel::CloseDoc(doc);

    EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
    EXPECT_EQ(Quietly("pdftoppm -r 20 -png " + saved + " " + saved), 0);
    EXPECT_EQ(Quietly("mutool draw -q -r 20 -o " + saved + "-%d.png " + saved), 0);
    EXPECT_EQ(Count(Bytes(saved), "%%EOF"), Count(before, "%%EOF") + 2);
  }
}

TEST(IncrementalSave, AnUpdateOfManyCommentsIsHandedOnInPiecesAsItIsWritten) {
  // Notes of words that do not compress away, so their object streams come
  // to several times the size of a piece.
  constexpr int kNotes = 3000;
  constexpr std::size_t kWords = 2000;
  constexpr std::size_t kPiece = 1 << 20;
  testing::SamplePdfs files;
  const std::string path = WithXrefStream(files.WithPages(1), files.folder());
  const PDDoc doc = OpenDocument(path);
  LowLevelDocument& low = ModelDocumentOf(doc, "test").low();
  QPDF& pdf = low.pdf();
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  QPDFObjectHandle annots = QPDFObjectHandle::newArray();
  std::mt19937 random(47);
  for (int i = 0; i < kNotes; ++i) {
    std::string words(kWords, ' ');
    for (char& c : words) c = static_cast<char>('a' + random() % 26);
    QPDFObjectHandle note = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>"));
    note.replaceKey("/Contents", QPDFObjectHandle::newString(words));
    annots.appendItem(note);
  }
  page.replaceKey("/Annots", annots);
  low.MarkChanged(page);

  const std::unique_ptr<SaveBase> base = SaveBase::Open(path);
  ASSERT_NE(base, nullptr);
  const IncrementalUpdate update(pdf, *base, low.change_record());
  std::string bytes;
  std::size_t largest = 0;
  update.WriteTo([&](const char* data, std::size_t size) {
    largest = std::max(largest, size);
    bytes.append(data, size);
  });
  pdmodel::CloseDoc(doc);
  EXPECT_GT(bytes.size(), static_cast<std::size_t>(base->length()) + 3 * kPiece);
  EXPECT_LT(largest, kPiece + kPiece / 2) << "the update waited whole in memory";

  const std::string saved = (files.folder() / "saved.pdf").string();
  std::ofstream(saved, std::ios::binary) << bytes;
  EXPECT_EQ(Quietly("qpdf --check " + saved), 0);
  QPDF back;
  back.processFile(saved.c_str());
  QPDFObjectHandle readPage = back.getAllPages().at(0);
  EXPECT_EQ(readPage.getKey("/Annots").getArrayNItems(), kNotes);
}

TEST(IncrementalSave, AnEncryptedFileGetsItsNewStringsAndStreamsEncrypted) {
  testing::SamplePdfs files;
  const std::string locked = files.Encrypted(1, "user", "owner");
  const std::string before = Bytes(locked);
  const PDDoc doc = OpenDocument(locked, "user");
  AddNote(doc, "a secret remark");
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(doc, saved);
  pdmodel::CloseDoc(doc);
  const std::string after = Bytes(saved);
  EXPECT_EQ(after.compare(0, before.size(), before), 0);
  EXPECT_EQ(after.find("secret"), std::string::npos) << "no plain text in the update";
  EXPECT_EQ(after.find("re f"), std::string::npos) << "no plain stream in the update";
  for (const char* password : {"user", "owner"})
    EXPECT_EQ(NoteWords(saved, password), "a secret remark");
  EXPECT_EQ(Quietly("qpdf --check --password=user " + saved), 0);
  EXPECT_EQ(Quietly("pdftoppm -r 20 -png -upw user " + saved + " " + saved), 0);
}

TEST(IncrementalSave, AFullSaveIsWrittenWhereItIsAskedFor) {
  testing::SamplePdfs files;
  const std::string path = files.WithPages(1);
  const std::string before = Bytes(path);
  const PDDoc doc = OpenDocument(path);
  AddNote(doc, "redacted away");
  pdmodel::SetDocFlags(doc, kPDDocRequiresFullSave);
  EXPECT_FALSE(SaveAppends(doc));
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(doc, saved);
  const std::string after = Bytes(saved);
  EXPECT_NE(after.compare(0, before.size(), before), 0) << "written anew";
  EXPECT_EQ(Count(after, "%%EOF"), 1u);
  // Its numbers are the writer's now: the next save writes it whole as well.
  EXPECT_FALSE(SaveAppends(doc));
  pdmodel::CloseDoc(doc);
  EXPECT_EQ(NoteWords(saved), "redacted away");
}

}  // namespace
}  // namespace verdant
