/*
 * Writes a three-page PDF with one annotation into a temporary folder and opens it in the host, so
 * the tests read objects that went through a real file. The constructor makes the folder, has the
 * file written and then opens it; the accessors look objects up anew on each call. Close may come
 * early, and the destructor repeats it before deleting the folder. The accessors and Close use the
 * tables in gHost, so the host must be running first.
 */
#include "tests/core/agg/agg_sample_document.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"

namespace vidadi::agg_testing {

namespace {

// The tests compare against these values, and /Contents repeats kContentsUtf16 in hexadecimal, so
// a change here needs the same change there. /P is missing because it must refer to a page object
// that exists only once the file is being built.
constexpr const char* kAnnotation = R"(<<
  /Type /Annot /Subtype /Highlight /F 4 /CA 0.5
  /Rect [10 20 110 40.5] /C [1 0.5 0]
  /QuadPoints [10 40.5 110 40.5 10 20 110 20]
  /Contents <FEFF00DC00620065007200204E2D6587> /T (Ann)
  /Vidadi << /Tags [ [ /a 1 ] [ (b) 2.5 [ ] ] ] /Flag true >>
>>)";

void WritePdf(const std::string& path) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper pages(pdf);
  for (int i = 0; i < SampleDocument::kPages; ++i) {
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>"));
    pages.addPage(page, false);
  }
  QPDFObjectHandle page = pages.getAllPages()[SampleDocument::kAnnotPage].getObjectHandle();
  QPDFObjectHandle annot = pdf.makeIndirectObject(QPDFObjectHandle::parse(kAnnotation));
  annot.replaceKey("/P", page);
  page.replaceKey("/Annots", QPDFObjectHandle::newArray({annot}));
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
}

}  // namespace

SampleDocument::SampleDocument() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vidadi-agg-XXXXXX").string();
  // mkdtemp replaces the six X characters in the buffer itself, so pattern holds the real folder
  // name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  const std::string path = PathFor("sample.pdf");
  WritePdf(path);
  doc_ = verdant::OpenDocument(path);
}

SampleDocument::~SampleDocument() {
  Close();
  std::filesystem::remove_all(folder_);
}

ZilDoc SampleDocument::zil() const { return gHost.pdModel->ZilDocOfDoc(doc_); }

ZilObj SampleDocument::Annotation() const {
  const PDPage page = gHost.pdModel->AcquirePage(doc_, kAnnotPage);
  const ZilObj annots =
      gHost.zil->DictGet(gHost.pdModel->PageObject(page), gHost.core->InternAtom("Annots"));
  // Given back before returning, since a reference kept here would upset the page counts that the
  // tests follow.
  gHost.pdModel->ReleasePage(page);
  return gHost.zil->ArrayGet(annots, 0);
}

void SampleDocument::Close() {
  // Sets doc_ to null while closing, so a second call, such as the destructor's, does nothing.
  if (doc_ != nullptr) gHost.pdModel->CloseDoc(std::exchange(doc_, nullptr));
}

}  // namespace vidadi::agg_testing
