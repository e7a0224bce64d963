// Page boxes and rotation, inherited through the page tree.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant::testing {
namespace {

struct PageCase {
  const char* entries;  // of the page dictionary
  FixedRect media;
  // The crop box is cut to the media box: [0 50 500 100] within [10 20 110 220] gives [10 50 110
  // 100]. Without one of its own, a page gets its media box.
  FixedRect crop;
  // Brought into 0 to 270: 450 gives 90 and -90 gives 270, while 45, no multiple of 90, gives 0.
  int rotation;
};

// The page tree's root gives [0 0 300 400] and /Rotate 180 to pages without their own.
const PageCase kPages[] = {
    {"", Rect(0, 0, 300, 400), Rect(0, 0, 300, 400), 180},
    {"/MediaBox [0 0 612 792] /Rotate 450", Rect(0, 0, 612, 792), Rect(0, 0, 612, 792), 90},
    {"/MediaBox [10 20 110 220] /CropBox [0 50 500 100] /Rotate -90", Rect(10, 20, 110, 220),
     Rect(10, 50, 110, 100), 270},
    {"/MediaBox [200 300 0 0] /Rotate 45", Rect(0, 0, 200, 300), Rect(0, 0, 200, 300), 0},
};

std::string WritePages(const SamplePdfs& files) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
  // Set on the root alone, so a page with empty entries can only get these values by inheritance.
  root.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 300 400]"));
  root.replaceKey("/Rotate", QPDFObjectHandle::newInteger(180));
  // The handle shares the tree's array, so appending changes the document. Pages are added by hand
  // here, which is why /Parent and /Count must be set as well.
  QPDFObjectHandle kids = root.getKey("/Kids");
  for (const PageCase& page : kPages) {
    QPDFObjectHandle dict =
        QPDFObjectHandle::parse(std::string("<< /Type /Page ") + page.entries + " >>");
    dict.replaceKey("/Parent", root);
    kids.appendItem(pdf.makeIndirectObject(dict));
  }
  root.replaceKey("/Count", QPDFObjectHandle::newInteger(std::size(kPages)));
  const std::string path = (files.folder() / "boxes.pdf").string();
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

TEST(PageBox, BoxesAndRotationAreInherited) {
  SamplePdfs files;
  OpenDoc open(WritePages(files));
  for (int number = 0; number < static_cast<int>(std::size(kPages)); ++number) {
    // Rows were appended in order, so a row's index is its page number.
    const PageCase& expected = kPages[number];
    const PDPage page = open.page(number);
    FixedRect box{};
    Model().GetPageBox(page, &box);
    // The last row gives its corners reversed, [200 300 0 0], and must come back ordered as [0 0
    // 200 300].
    EXPECT_EQ(box, expected.media) << "page " << number;
    Model().GetCropBox(page, &box);
    EXPECT_EQ(box, expected.crop) << "page " << number;
    EXPECT_EQ(Model().PageRotation(page), expected.rotation) << "page " << number;
  }
  EXPECT_EQ(ErrorOf([&] { Model().GetPageBox(open.page(0), nullptr); }).code(), kErrBadParameter);
}

}  // namespace
}  // namespace verdant::testing
