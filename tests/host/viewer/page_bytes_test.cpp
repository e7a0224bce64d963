// A page written as a document of its own draws as it does in its file.
#include <gtest/gtest.h>

#include <poppler/qt6/poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QImage>

#include <filesystem>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/render/document_bytes.h"
#include "host/runtime/core/host_errors.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace verdant {
namespace {

/// Two pages whose box, turn and font come from the page tree; the second
/// holds a square that answers a comment on the first.
std::string InheritingFile(const std::filesystem::path& folder) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle pages = pdf.getRoot().getKey("/Pages");
  pages.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 300 400]"));
  pages.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
  pages.replaceKey("/Resources",
                   QPDFObjectHandle::parse("<< /Font << /F1 << /Type /Font /Subtype /Type1 "
                                           "/BaseFont /Helvetica >> >> >>"));
  QPDFObjectHandle kids = QPDFObjectHandle::newArray();
  std::vector<QPDFObjectHandle> made;
  for (const char* text : {"One", "Two"}) {
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
    page.replaceKey("/Parent", pages);
    page.replaceKey("/Contents",
                    pdf.newStream(std::string("BT /F1 48 Tf 40 200 Td (") + text + ") Tj ET"));
    kids.appendItem(page);
    made.push_back(page);
  }
  pages.replaceKey("/Kids", kids);
  pages.replaceKey("/Count", QPDFObjectHandle::newInteger(2));
  QPDFObjectHandle note = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] >>"));
  note.replaceKey("/P", made[0]);
  made[0].replaceKey("/Annots", QPDFObjectHandle::newArray({note}));
  QPDFObjectHandle look = pdf.newStream("1 0 0 rg 0 0 50 50 re f");
  look.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 50 50]"));
  QPDFObjectHandle square = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /Rect [100 300 150 350] >>"));
  square.replaceKey("/AP", QPDFObjectHandle::parse("<< >>"));
  square.getKey("/AP").replaceKey("/N", look);
  square.replaceKey("/P", made[1]);
  square.replaceKey("/IRT", note);
  made[1].replaceKey("/Annots", QPDFObjectHandle::newArray({square}));
  // Comments' fonts sit in the form's resources, as the plug-in keeps them.
  pdf.getRoot().replaceKey(
      "/AcroForm", QPDFObjectHandle::parse("<< /Fields [] /DA (/Helv 0 Tf 0 g) /DR << /Font << "
                                           "/Helv << /Type /Font /Subtype /Type1 /BaseFont "
                                           "/Helvetica >> >> >> >>"));
  const std::string path = (folder / "inheriting.pdf").string();
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

QImage Drawn(const QByteArray& bytes, int page) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
  if (document == nullptr) return {};
  return document->page(page)->renderToImage(72, 72);
}

TEST(PageBytes, APageAloneKeepsWhatItInheritsAndDrawsTheSame) {
  testing::LiveHost();
  testing::SamplePdfs files;
  const std::string path = InheritingFile(files.folder());
  const StHostFrame frame;
  const PDDoc doc = OpenDocument(path);
  const QByteArray whole = SerializeDocument(doc);
  const QByteArray alone = SerializePage(doc, 1);
  pdmodel::CloseDoc(doc);

  QPDF pdf;
  pdf.processMemoryFile("alone", alone.constData(), static_cast<std::size_t>(alone.size()));
  ASSERT_EQ(pdf.getAllPages().size(), 1u);
  QPDFObjectHandle page = pdf.getAllPages().front();
  EXPECT_EQ(page.getKey("/MediaBox").unparseResolved(), "[ 0 0 300 400 ]");
  EXPECT_EQ(page.getKey("/Rotate").getIntValue(), 90);
  EXPECT_TRUE(page.getKey("/Resources").getKey("/Font").hasKey("/F1"));
  QPDFObjectHandle square = page.getKey("/Annots").getArrayItem(0);
  // What it answers comes along, but not the page that holds it.
  EXPECT_TRUE(square.getKey("/IRT").getKey("/P").isNull());
  EXPECT_TRUE(square.getKey("/P").isSameObjectAs(page));
  EXPECT_LT(alone.size(), whole.size());
  // The form's look comes along, with the list of fields a form must have
  // (Poppler complains of every page drawn without it).
  QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
  EXPECT_TRUE(form.getKey("/DR").getKey("/Font").hasKey("/Helv"));
  EXPECT_TRUE(form.getKey("/Fields").isArray());

  const QImage expected = Drawn(whole, 1);
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(Drawn(alone, 0), expected);
}

}  // namespace
}  // namespace verdant
