// Inline images, soft masks and stencil masks under an area, and an image
// inside a form inside a form: the samples under the area change, the rest
// keep their values.

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include "host/document/model/model_document.h"
#include "host/tables/served_tables.h"
#include "pdmodel_table.h"
#include "tests/host/redaction/redaction_fixture.h"

namespace verdant::testing {
namespace {

constexpr int kSide = 8;

QPDFObjectHandle NewImage(QPDF& pdf, const std::string& data, const char* extra) {
  QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, data);
  QPDFObjectHandle dict = QPDFObjectHandle::parse(
      "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 " + std::string(extra) + " >>");
  for (const std::string& key : dict.getKeys()) image.getDict().replaceKey(key, dict.getKey(key));
  return image;
}

/// Renders the page at one pixel per point and answers the gray value at
/// a point of user space.
int GrayAt(const std::string& path, double x, double y) {
  const std::string pgm = Shell("pdftoppm -gray -r 72 -f 1 -l 1 '" + path + "' | tail -c 484704");
  const std::size_t width = 612;
  const std::size_t index = static_cast<std::size_t>(792 - y) * width + static_cast<std::size_t>(x);
  return index < pgm.size() ? static_cast<unsigned char>(pgm[index]) : -1;
}

TEST(RedactionImages, SamplesUnderTheAreaChangeInEveryKindOfImage) {
  Scratch scratch;
  QPDF pdf;
  pdf.emptyPDF();
  const std::string dark(kSide * kSide, '\x20');
  // A soft-masked image, an image with a stencil mask, a stencil image,
  // an image in a form in a form, and an inline image, each 80 points wide.
  QPDFObjectHandle softMask = NewImage(pdf, std::string(kSide * kSide, '\xff'),
                                       "/ColorSpace /DeviceGray /BitsPerComponent 8");
  QPDFObjectHandle masked = NewImage(pdf, dark, "/ColorSpace /DeviceGray /BitsPerComponent 8");
  masked.getDict().replaceKey("/SMask", softMask);
  QPDFObjectHandle stencilMask =
      NewImage(pdf, std::string(kSide, '\0'), "/ImageMask true /BitsPerComponent 1");
  QPDFObjectHandle withMask = NewImage(pdf, dark, "/ColorSpace /DeviceGray /BitsPerComponent 8");
  withMask.getDict().replaceKey("/Mask", stencilMask);
  QPDFObjectHandle stencil =
      NewImage(pdf, std::string(kSide, '\0'), "/ImageMask true /BitsPerComponent 1");
  QPDFObjectHandle inner = QPDFObjectHandle::newStream(&pdf, "q 80 0 0 80 0 100 cm /Im Do Q");
  inner.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  inner.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 200 200]"));
  inner.getDict().replaceKey("/Resources", QPDFObjectHandle::parse("<< /XObject << >> >>"));
  inner.getDict()
      .getKey("/Resources")
      .getKey("/XObject")
      .replaceKey("/Im", NewImage(pdf, dark, "/ColorSpace /DeviceRGB /BitsPerComponent 2"));
  QPDFObjectHandle outer = QPDFObjectHandle::newStream(&pdf, "/Inner Do");
  outer.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  outer.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 200 200]"));
  outer.getDict().replaceKey("/Matrix", QPDFObjectHandle::parse("[1 0 0 1 400 0]"));
  outer.getDict().replaceKey("/Resources", QPDFObjectHandle::parse("<< /XObject << >> >>"));
  outer.getDict().getKey("/Resources").getKey("/XObject").replaceKey("/Inner", inner);
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /XObject << >> >>"));
  QPDFObjectHandle xobjects = page.getKey("/Resources").getKey("/XObject");
  xobjects.replaceKey("/A", masked);
  xobjects.replaceKey("/B", withMask);
  xobjects.replaceKey("/C", stencil);
  xobjects.replaceKey("/D", outer);
  const std::string inlineData = QUtil::hex_encode(dark);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                   &pdf,
                                   "q 80 0 0 80 100 100 cm /A Do Q q 80 0 0 80 200 100 cm /B Do Q\n"
                                   "q 80 0 0 80 300 100 cm /C Do Q /D Do\n"
                                   "q 80 0 0 80 500 100 cm BI /W 8 /H 8 /CS /G /BPC 8 /F /AHx ID " +
                                       inlineData + "> EI Q\n" +
                                       // An inline image away from the area stays as it was.
                                       "q 80 0 0 80 500 400 cm BI /W 8 /H 8 /CS /G /BPC 8 ID\n" +
                                       dark + "\nEI Q\n"));
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  const std::string source = scratch.Path("in.pdf");
  QPDFWriter(pdf, source.c_str()).write();

  // The lower halves of all five.
  std::vector<RedactionArea> areas{AreaOver(0, 90, 60, 590, 140)};
  areas[0].opacity = 0;  // no fill: what shows is what the images now hold
  const std::string target = scratch.Path("out.pdf");
  {
    const PDDoc doc = OpenDocument(source);
    const RedactionApplyRequest request = RequestFor(areas);
    ASSERT_TRUE(Tool().ApplyRedaction(doc, &request));
    SaveDocument(doc, target);
    PDModelServed().table.CloseDoc(doc);
  }
  for (const double x : {140.0, 240.0, 340.0, 440.0, 540.0}) {
    const double y = 130;
    EXPECT_EQ(GrayAt(source, x, y + 30), GrayAt(target, x, y + 30)) << "above the area at " << x;
    EXPECT_NE(GrayAt(source, x, y - 10), GrayAt(target, x, y - 10)) << "under the area at " << x;
  }
  EXPECT_EQ(GrayAt(source, 540, 440), GrayAt(target, 540, 440));
  EXPECT_EQ(GrayAt(target, 540, 440), 0x20);
  EXPECT_EQ(Shell("qpdf --check '" + target + "' >/dev/null 2>&1; echo $?"), "0\n");
}

}  // namespace
}  // namespace verdant::testing
