/*
 * Writes small PDF files into a temporary folder of its own and returns their paths, which are
 * good only while the object lives. WithPages makes the well-formed file; Damaged, Truncated and
 * Encrypted each start from one, while Empty and Garbage need no PDF. A counter numbers the sample
 * and encrypted files, so repeated calls don't collide. The other names are fixed, and a second
 * call overwrites the first file.
 */
#include "tests/host/document/sample_pdfs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace verdant::testing {

namespace {

// The page is made indirect so that the page tree and the annotation's /P can refer to the same
// object.
QPDFObjectHandle NewPage(QPDF& pdf) {
  QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
  page.replaceKey("/Contents", pdf.newStream("BT ET"));
  return pdf.makeIndirectObject(page);
}

void AddSquare(QPDF& pdf, QPDFObjectHandle page) {
  QPDFObjectHandle appearance = pdf.newStream(SamplePdfs::kAppearanceData);
  // The dictionary handle shares the stream's own dictionary, so this changes the stream. The 10
  // by 10 box matches the size of /Rect, so the appearance is drawn unscaled.
  appearance.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 10 10]"));
  QPDFObjectHandle annot = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /Rect [10 10 20 20] >>"));
  annot.replaceKey("/AP", QPDFObjectHandle::parse("<< >>"));
  annot.getKey("/AP").replaceKey("/N", appearance);
  annot.replaceKey("/P", page);
  page.replaceKey("/Annots", QPDFObjectHandle::newArray({annot}));
}

}  // namespace

SamplePdfs::SamplePdfs() {
  std::string pattern = (std::filesystem::temp_directory_path() / "verdant-pdfs-XXXXXX").string();
  // mkdtemp fills in the six X's in place, so the pattern must be writable and is the folder's
  // path only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
}

SamplePdfs::~SamplePdfs() { std::filesystem::remove_all(folder_); }

std::string SamplePdfs::WithPages(int pages) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper helper(pdf);
  for (int i = 0; i < pages; ++i) {
    QPDFObjectHandle page = NewPage(pdf);
    // false appends the page at the end.
    helper.addPage(page, false);
    if (i == 0) AddSquare(pdf, page);
  }
  const std::string path = (folder_ / ("sample" + std::to_string(++written_) + ".pdf")).string();
  QPDFWriter writer(pdf, path.c_str());
  writer.setQDFMode(true);  // plain text objects, so Damaged can break the table
  writer.write();
  return path;
}

std::string SamplePdfs::Damaged(int pages) {
  const std::string path = WithPages(pages);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  // The last "xref" is the tail of the startxref keyword, which becomes "startjunk", so a reader
  // loses its pointer to the table. Four letters replace four, so no offset moves.
  const std::size_t table = text.rfind("xref");
  text.replace(table, 4, "junk");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

std::string SamplePdfs::Empty() {
  const std::string path = (folder_ / "empty.pdf").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc);
  return path;
}

std::string SamplePdfs::Truncated(int pages) {
  const std::string whole = WithPages(pages);
  std::ifstream in(whole, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  const std::string path = (folder_ / "truncated.pdf").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
  return path;
}

std::string SamplePdfs::Encrypted(int pages, const std::string& user, const std::string& owner) {
  QPDF plain;
  // The input is read lazily while writing, so the output needs another name. WithPages has
  // already advanced the counter: a first call gives sample1.pdf and encrypted2.pdf.
  plain.processFile(WithPages(pages).c_str());
  const std::string path = (folder_ / ("encrypted" + std::to_string(++written_) + ".pdf")).string();
  QPDFWriter writer(plain, path.c_str());
  // The first six flags allow everything but printing, which qpdf_r3p_none denies; the last one
  // encrypts the metadata too.
  writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, true, true, true, true, true,
                                   qpdf_r3p_none, true);
  writer.write();
  return path;
}

std::string SamplePdfs::Garbage() {
  const std::string path = (folder_ / "garbage.pdf").string();
  std::ofstream(path) << "this is not a PDF file\n";
  return path;
}

}  // namespace verdant::testing
