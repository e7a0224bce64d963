// Images, paths, annotations and fields under an area; refusals and cancels.

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <set>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/redaction/redaction_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/tables/served_tables.h"
#include "pdmodel_table.h"
#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/redaction/redaction_fixture.h"

namespace verdant::testing {
namespace {

// The image is drawn 200 points wide and high, so one sample covers 10 by 10 points.
constexpr int kSide = 20;  // image samples per side
// Neither 0x00 nor 0xff, so a sample overwritten with black or white can be told from an untouched
// one.
constexpr char kDark = 0x10;

QPDFObjectHandle PageOf(QPDF& pdf, int index) {
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  return pages.at(static_cast<std::size_t>(index));
}

// Decodes through the lossy filters too, so the samples can be compared whatever compression the
// saved file uses.
std::string Samples(QPDFObjectHandle image) {
  const std::shared_ptr<Buffer> data = image.getStreamData(qpdf_dl_all);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

/// Two pages that draw one gray image over (100,100)-(300,300) and a line
/// through it; page 0 has a square annotation and a text field over the
/// image, one elsewhere, and a redaction mark.
std::string WriteFixture(const std::string& path, const char* filter = nullptr) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, std::string(kSide * kSide, kDark));
  image.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  image.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(kSide));
  image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(kSide));
  image.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
  image.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
  // Changes the name alone; the bytes stay plain samples. With /JPXDecode the image therefore
  // cannot be decoded and written again, which one test needs.
  if (filter) image.getDict().replaceKey("/Filter", QPDFObjectHandle::newName(filter));
  // One resource dictionary and one content stream serve both pages, so a change made in place for
  // one page would show on the other.
  QPDFObjectHandle resources =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /XObject << >> >>"));
  resources.getKey("/XObject").replaceKey("/Im1", image);
  // The matrix scales the unit square to 200 points and moves it to (100, 100). The line runs at y
  // 200 through the middle of the image, and the last rectangle lies clear of it at 400 to 450.
  const std::string content =
      "q 200 0 0 200 100 100 cm /Im1 Do Q\n"
      "2 w 50 200 m 550 200 l S\n"
      "400 400 50 50 re f\n";
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, content);
  for (int n = 0; n < 2; ++n) {
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", stream);
    QPDFPageDocumentHelper(pdf).addPage(page, false);
  }
  QPDFObjectHandle page0 = PageOf(pdf, 0);
  // Field and widget are one object, listed in the page's /Annots and in the form's /Fields, so
  // removing it has to clear both places.
  QPDFObjectHandle field = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Hidden value) "
      "/Rect [150 150 250 170] >>"));
  QPDFObjectHandle annots = QPDFObjectHandle::newArray();
  annots.appendItem(pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /Rect [120 120 140 140] >>")));
  annots.appendItem(field);
  annots.appendItem(pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /Rect [500 600 520 620] >>")));
  annots.appendItem(pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Redact /Rect [100 100 200 200] >>")));
  page0.replaceKey("/Annots", annots);
  // /XFA can hold form data a second time, so its marker string lets a test see whether that copy
  // goes together with the field.
  QPDFObjectHandle form = QPDFObjectHandle::parse("<< /Fields [] /XFA (xfaValue) >>");
  form.getKey("/Fields").appendItem(field);
  pdf.getRoot().replaceKey("/AcroForm", form);
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

// Closes the document when the scope ends, also when a failed ASSERT leaves the test early.
struct Opened {
  explicit Opened(const std::string& path) : doc(OpenDocument(path)) {}
  ~Opened() { PDModelServed().table.CloseDoc(doc); }
  PDDoc doc;
};

TEST(RedactionContent, ImagePathsAndAnnotationsUnderTheAreaGoOnItsPageAlone) {
  Scratch scratch;
  const std::string source = WriteFixture(scratch.Path("in.pdf"));
  const std::string target = scratch.Path("out.pdf");
  {
    Opened opened(source);
    // The lower left quarter of the image: samples 0-9 of rows 10-19.
    const std::vector<RedactionArea> areas{AreaOver(0, 100, 100, 200, 200)};
    const RedactionApplyRequest request = RequestFor(areas);
    // Made before the call, so that it is there to record what ApplyRedaction announces.
    const NoticeRecorder told({VerdNotification::kPageContentsChanged});
    ASSERT_TRUE(Tool().ApplyRedaction(opened.doc, &request));
    // Those who show the page draw it again.
    ASSERT_EQ(told.notices.size(), 1u);
    EXPECT_EQ(told.notices[0].pageNumber, 0);
    EXPECT_NE(told.notices[0].page, nullptr);
    SaveDocument(opened.doc, target);
  }
  QPDF pdf;
  pdf.processFile(target.c_str());
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  // Gives null unless the page has exactly one image, so a lost or doubled image cannot pass for
  // the right one.
  const auto imageOf = [](QPDFObjectHandle page) {
    std::map<std::string, QPDFObjectHandle> images = QPDFPageObjectHelper(page).getImages();
    return images.size() == 1 ? images.begin()->second : QPDFObjectHandle::newNull();
  };
  const std::string changed = Samples(imageOf(pages[0]));
  const std::string shared = Samples(imageOf(pages[1]));
  EXPECT_EQ(shared, std::string(kSide * kSide, kDark)) << "the other page's image changed";
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      // Rows count from the top of the image. Row 10 spans y 200 down to 190 and is under the
      // area; row 9 spans 210 to 200, only touches its edge and has to keep its samples. Likewise
      // column 9 ends at x 200, where column 10 begins.
      const bool under = row >= kSide / 2 && column < kSide / 2;
      EXPECT_EQ(changed[row * kSide + column] != kDark, under) << row << "," << column;
    }
  }
  // The line through the area goes, the square beside it stays.
  const std::string decoded = DecodedFile(target);
  EXPECT_NE(decoded.find("50 200 m 550 200 l S"), std::string::npos);  // page 1 keeps it
  std::vector<std::string> subtypes;
  for (QPDFObjectHandle annot : pages[0].getKey("/Annots").getArrayAsVector()) {
    // The left edge is added to tell the two squares apart: the one at 500 gives "/Square
    // 500.000000".
    subtypes.push_back(annot.getKey("/Subtype").getName() + " " +
                       std::to_string(annot.getKey("/Rect").getArrayItem(0).getNumericValue()));
  }
  // The square at 120 and the widget at 150 lay under the area and are gone. The redaction mark
  // lies under it too but stays: applying an area does not take away the mark.
  EXPECT_EQ(subtypes, (std::vector<std::string>{"/Square 500.000000", "/Redact 100.000000"}));
  // Searches the whole decoded file, so a copy left in an object that nothing uses would be found
  // as well.
  EXPECT_EQ(decoded.find("Hidden value"), std::string::npos);
  EXPECT_EQ(decoded.find("xfaValue"), std::string::npos);
  EXPECT_EQ(pdf.getRoot().getKey("/AcroForm").getKey("/Fields").getArrayNItems(), 0);
  // The saved file holds no object that nothing refers to.
  std::set<QPDFObjGen> reached;
  // Follows references from the trailer. The set of seen objects ends cycles, such as a page's
  // /Parent leading back to /Kids, and a stream is followed through its dictionary.
  std::function<void(QPDFObjectHandle)> reach = [&](QPDFObjectHandle object) {
    if (object.isIndirect() && !reached.insert(object.getObjGen()).second) return;
    if (object.isStream()) object = object.getDict();
    if (object.isArray()) {
      for (QPDFObjectHandle item : object.getArrayAsVector()) reach(item);
    } else if (object.isDictionary()) {
      for (const std::string& key : object.getKeys()) reach(object.getKey(key));
    }
  };
  reach(pdf.getTrailer());
  // An old content stream, image or field left behind would make the file's object count larger
  // than the number reached.
  EXPECT_EQ(reached.size(), pdf.getAllObjects().size());
}

TEST(RedactionContent, APathIntoTheAreaIsDroppedAndOneBesideItKept) {
  Scratch scratch;
  const std::string source = WriteFixture(scratch.Path("in.pdf"));
  Opened opened(source);
  // A strip around y 200 that the line crosses between x 90 and 310, well clear of the rectangle
  // at 400. The line is expected to go whole, including the stretch out to x 550.
  const std::vector<RedactionArea> areas{AreaOver(0, 90, 190, 310, 210)};
  const RedactionApplyRequest request = RequestFor(areas);
  ASSERT_TRUE(Tool().ApplyRedaction(opened.doc, &request));
  // The host's own live document, not a saved copy, so the effect of ApplyRedaction can be read
  // from it directly.
  QPDF& pdf = DocumentOf(PDModelServed().table.ZilDocOfDoc(opened.doc), "test").pdf();
  Pl_Buffer buffer("content");
  QPDFPageObjectHelper(PageOf(pdf, 0)).pipeContents(&buffer);
  const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
  const std::string content(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  EXPECT_EQ(content.find("550 200 l"), std::string::npos);
  EXPECT_NE(content.find("400 400 50 50 re"), std::string::npos);
}

TEST(RedactionContent, AnImageThatCannotBeWrittenAgainLeavesItsPageAsItWas) {
  Scratch scratch;
  const std::string source = WriteFixture(scratch.Path("in.pdf"), "/JPXDecode");
  Opened opened(source);
  QPDF& pdf = DocumentOf(PDModelServed().table.ZilDocOfDoc(opened.doc), "test").pdf();
  // The object number serves as a fingerprint: a cleaned page gets a new content stream, so an
  // unchanged number means the page was not rewritten. Both pages start with this same stream, so
  // it is also the "before" of page 1.
  const QPDFObjGen contents = PageOf(pdf, 0).getKey("/Contents").getObjGen();
  // The second area covers a blank part of page 1, away from the image, so that page can be
  // cleaned although its image cannot be written again.
  const std::vector<RedactionArea> areas{AreaOver(0, 100, 100, 200, 200),
                                         AreaOver(1, 400, 600, 420, 620)};
  const RedactionApplyRequest request = RequestFor(areas);
  const NoticeRecorder told({VerdNotification::kPageContentsChanged});
  // Keeps the whole error, since the detail is checked as well as the code. If nothing is raised,
  // the code is 0 and the check below fails.
  const HostError error = [&] {
    try {
      Tool().ApplyRedaction(opened.doc, &request);
    } catch (const HostError& raised) {
      return raised;
    }
    return HostError(0, "");
  }();
  EXPECT_EQ(error.code(), kErrGeneral);
  // The message counts pages from one, so "page 1: " is index 0; the notice below counts from
  // zero, and its 1 is the second page.
  EXPECT_NE(error.detail().find("page 1: "), std::string::npos) << error.detail();
  EXPECT_NE(error.detail().find("JPXDecode"), std::string::npos) << error.detail();
  EXPECT_EQ(PageOf(pdf, 0).getKey("/Contents").getObjGen(), contents);
  // The annotations under the area are still there too: a page that fails keeps its content and
  // its annotations together.
  EXPECT_EQ(PageOf(pdf, 0).getKey("/Annots").getArrayNItems(), 4);
  // The other page was cleaned, and is the only one told of.
  EXPECT_NE(PageOf(pdf, 1).getKey("/Contents").getObjGen(), contents);
  ASSERT_EQ(told.notices.size(), 1u);
  EXPECT_EQ(told.notices[0].pageNumber, 1);
  EXPECT_EQ(told.notices[0].document, opened.doc);
}

TEST(RedactionContent, ACancelChangesNothingAndProgressIsShown) {
  Scratch scratch;
  const std::string source = WriteFixture(scratch.Path("in.pdf"));
  Opened opened(source);
  QPDF& pdf = DocumentOf(PDModelServed().table.ZilDocOfDoc(opened.doc), "test").pdf();
  const QPDFObjGen contents = PageOf(pdf, 0).getKey("/Contents").getObjGen();
  // Gathers what both sets of callbacks see. A last value of -1 would mean that no progress was
  // ever reported.
  struct Seen {
    int asked = 0;
    int begun = 0, ended = 0, last = -1;
  } seen;
  VerdProgressMonitor monitor{};
  monitor.size = sizeof monitor;
  monitor.BeginOperation = [](void* data) { ++static_cast<Seen*>(data)->begun; };
  monitor.EndOperation = [](void* data) { ++static_cast<Seen*>(data)->ended; };
  monitor.SetCurrentValue = [](std::int32_t value, void* data) {
    static_cast<Seen*>(data)->last = value;
  };
  RedactionProgress progress{};
  progress.size = sizeof progress;
  progress.monitor = &monitor;
  progress.monitorData = &seen;
  // Says no at the first question and yes from the second on, so the cancel comes when work has
  // already begun.
  progress.cancel = [](void* data) { return ++static_cast<Seen*>(data)->asked > 1; };
  progress.cancelData = &seen;
  const std::vector<RedactionArea> areas{AreaOver(0, 100, 100, 200, 200),
                                         AreaOver(1, 100, 100, 200, 200)};
  const RedactionApplyRequest request = RequestFor(areas, &progress);
  const NoticeRecorder told({VerdNotification::kPageContentsChanged});
  // A cancel is answered with false and is not raised as an error.
  EXPECT_FALSE(Tool().ApplyRedaction(opened.doc, &request));
  EXPECT_TRUE(told.notices.empty()) << "nothing changed, so nothing is told";
  // Progress had reached 1 by the time of the cancel, yet page 0 still has its old stream: a
  // page's result must not show in the document before the run is certain to finish.
  EXPECT_EQ(PageOf(pdf, 0).getKey("/Contents").getObjGen(), contents);
  EXPECT_EQ(PageOf(pdf, 0).getKey("/Annots").getArrayNItems(), 4);
  EXPECT_EQ(seen.begun, 1);
  // EndOperation has to follow BeginOperation on a cancel as well, or the caller's progress
  // display would stay open.
  EXPECT_EQ(seen.ended, 1);
  EXPECT_EQ(seen.last, 1);
}

TEST(RedactionContent, FillOverlayTextAndOverlayFormCoverTheirAreas) {
  Scratch scratch;
  const std::string source = WriteFixture(scratch.Path("in.pdf"));
  const std::string target = scratch.Path("out.pdf");
  {
    Opened opened(source);
    QPDF& pdf = DocumentOf(PDModelServed().table.ZilDocOfDoc(opened.doc), "test").pdf();
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, "0 0 1 rg 0 0 10 10 re f");
    form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    form.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 10 10]"));
    LowLevelDocument& low = DocumentOf(PDModelServed().table.ZilDocOfDoc(opened.doc), "test");
    // Both areas lie on blank parts of page 0, so what shows there afterwards comes from the
    // redaction.
    std::vector<RedactionArea> areas{AreaOver(0, 300, 600, 500, 640),
                                     AreaOver(0, 300, 500, 310, 510)};
    // The test owns this text. The request merely points at the areas, so the text is destroyed
    // after ApplyRedaction has returned.
    areas[0].overlayText = host_texts::TextFromString("Withheld");
    areas[1].overlayStream = WrapObject(low, form);
    // Replaces the 1 set by AreaOver, so that no black fill accounts for the colour found here.
    areas[1].opacity = 0;
    // Added to the identity matrix, this moves the form's box from 0..10 to x 300..310 and y
    // 500..510, exactly over the area.
    areas[1].placement.h = Fixed::FromInt(300);
    areas[1].placement.v = Fixed::FromInt(500);
    const RedactionApplyRequest request = RequestFor(areas);
    ASSERT_TRUE(Tool().ApplyRedaction(opened.doc, &request));
    host_texts::DestroyText(areas[0].overlayText);
    SaveDocument(opened.doc, target);
  }
  // With -bbox a word stands alone in its element, so the angle brackets make this match the whole
  // word and not a part of one.
  const std::string words = Shell("pdftotext -q -f 1 -l 1 -bbox '" + target + "' -");
  EXPECT_NE(words.find(">Withheld<"), std::string::npos) << words;
  // Black fill with white text, and the blue overlay form.
  const std::string pixels =
      Shell("pdftoppm -r 72 -f 1 -l 1 -x 302 -y 190 -W 1 -H 1 '" + target +
            "' | tail -c 3; pdftoppm -r 72 -f 1 -l 1 -x 305 -y 286 -W 1 -H 1 '" + target +
            "' | tail -c 3");
  // The length is given because the string holds zero bytes, at which a plain literal would end.
  EXPECT_EQ(pixels, std::string("\0\0\0\0\0\xff", 6));
}

TEST(RedactionContent, BadRequestsAreRefusedBeforeAnythingChanges) {
  Scratch scratch;
  Opened opened(WriteFixture(scratch.Path("in.pdf")));
  // The file has pages 0 and 1, so index 2 does not exist; one such area refuses the whole
  // request, although the first area is good.
  std::vector<RedactionArea> areas{AreaOver(0, 100, 100, 200, 200), AreaOver(2, 0, 0, 10, 10)};
  RedactionApplyRequest request = RequestFor(areas);
  EXPECT_EQ(ErrorCodeOf([&] { Tool().ApplyRedaction(opened.doc, &request); }), kErrBadParameter);
  request.size = 0;
  EXPECT_EQ(ErrorCodeOf([&] { Tool().ApplyRedaction(opened.doc, &request); }), kErrBadParameter);
  // A bit the host does not accept is refused, while kDocStateRedacted below is taken and can be
  // read back.
  EXPECT_EQ(ErrorCodeOf([&] { Tool().SetDocStateBits(opened.doc, 1); }), kErrBadParameter);
  Tool().SetDocStateBits(opened.doc, kDocStateRedacted);
  EXPECT_EQ(redaction::DocStateBits(opened.doc), kDocStateRedacted);
  SXText about = nullptr;
  // False here must also leave the text null, so the caller has nothing to destroy.
  EXPECT_FALSE(Tool().PrepareDocForRedaction(opened.doc, &about));
  EXPECT_EQ(about, nullptr);
}

}  // namespace
}  // namespace verdant::testing
