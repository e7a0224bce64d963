// Page content as elements through the page-editing tables: their boxes,
// removal that keeps the state, a new path, and the text written back.
#include <gtest/gtest.h>

#include <string>

#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/document/content/page_element_ops.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

// Six painting elements: a stroke, a filled group, text, an inline image, a shading and a group
// around /Im0. The "W n" clip paints nothing and is not counted. The closing "1 0 0 RG" follows
// the last element, so it tests that trailing state is kept.
const char kContent[] =
    "0.5 g\n10 10 m 20 20 l S\n"
    "q 1 0 0 1 100 100 cm 0 0 10 10 re f Q\n"
    "0 0 300 300 re W n\n"
    "BT /F1 12 Tf 50 50 Td (ab) Tj ET\n"
    "q 20 0 0 20 200 200 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \xff EI Q\n"
    "/Sh0 sh\n"
    "q 30 0 0 30 400 400 cm /Im0 Do Q\n"
    "1 0 0 RG";

class PageElements : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = gHost.zil->NewDoc(0);
    // One less than the array's size leaves out the terminating null, which is not page content.
    const CHostStream source(gHost.support->OpenMemoryStream(kContent, sizeof kContent - 1));
    contents_ = gHost.zil->NewStream(doc_, source.get(), 0, false, gHost.zil->NewNull(),
                                     gHost.zil->NewNull(), -1);
    resources_ = gHost.zil->NewDict(doc_, false, 1);
    // Taken per test, so TearDown compares against the handles that were live before it and finds
    // any content the test did not release.
    baseline_ = verdant::pdfedit::LivePageElementHandles();
  }
  void TearDown() override {
    EXPECT_EQ(verdant::pdfedit::LivePageElementHandles(), baseline_);
    gHost.zil->CloseDoc(doc_);
  }
  std::string Written(PDEContent content) {
    ZilObj stream{}, resources{};
    gHost.pdfEditWrite->ContentToStreams(content, 0, doc_, &stream, &resources);
    const CHostStream data(gHost.zil->OpenStream(stream, kZilStreamDecoded));
    std::string text(4096, '\0');
    // Cut to the number of bytes read. Text beyond the 4096 of the buffer would not be returned.
    text.resize(gHost.support->ReadFile(text.data(), 1, text.size(), data.get()));
    return text;
  }
  ZilDoc doc_ = nullptr;
  ZilObj contents_, resources_;
  std::size_t baseline_ = 0;
};

TEST_F(PageElements, BoxesOfEveryKindOfPainting) {
  const PDEContent content = gHost.pdfEditRead->ContentFromStreams(contents_, resources_);
  // The stroke from 10 to 20 grows by 1 on each side, more than half the default width of 1. Two
  // glyphs at size 12 span at most 24, so the text runs from 50 to 74; vertically it reaches 3.6
  // below and 14.4 above the baseline at 50.
  const struct {
    double left, bottom, right, top;
  } expected[] = {
      {9, 9, 21, 21},                  // the stroke, half a width out at least
      {100, 100, 110, 110},            // the group, through its matrix
      {50, 46.4, 74, 64.4},            // two glyphs at most an em each
      {200, 200, 220, 220},            // the inline image's unit square
      {-32767, -32767, 32767, 32767},  // a shading covers what it can
      {-32767, -32767, 32767, 32767},  // a form not found in the resources
  };
  std::int32_t count = 0;
  // ElementAt gives null past the end, which ends the loop. The assertion inside keeps count
  // within the expected array should more elements appear.
  while (const PDEElement element = gHost.pdfEditRead->ElementAt(content, count)) {
    ASSERT_LT(count, 6);
    FixedRect box{};
    gHost.pdfEditRead->ElementBBox(element, &box);
    const auto& e = expected[count];
    EXPECT_NEAR(box.left.ToDouble(), e.left, 0.01) << count;
    EXPECT_NEAR(box.bottom.ToDouble(), e.bottom, 0.01) << count;
    EXPECT_NEAR(box.right.ToDouble(), e.right, 0.01) << count;
    EXPECT_NEAR(box.top.ToDouble(), e.top, 0.01) << count;
    ++count;
  }
  EXPECT_EQ(count, 6);
  // Unchanged, everything is written back.
  const std::string text = Written(content);
  // The image's data byte is not text, so finding it unchanged shows that raw data passes through
  // the round trip.
  EXPECT_NE(text.find("ID \xff EI"), std::string::npos) << text;
  EXPECT_NE(text.find("(ab) Tj"), std::string::npos);
  EXPECT_NE(text.find("W\nn\n"), std::string::npos);
  gHost.pdfEditRead->Release(AsPDEObject(content));
}

TEST_F(PageElements, RemovalKeepsStateAndNewPathsKeepTheirOwn) {
  const PDEContent content = gHost.pdfEditRead->ContentFromStreams(contents_, resources_);
  gHost.pdfEditWrite->RemoveElement(content, 0);
  // The first removal moved every later element down by one, so the /Im0 group, once at 5, is now
  // at 4.
  gHost.pdfEditWrite->RemoveElement(content, 4);  // the last: its state moves to the end
  const PDEElement path = gHost.pdfEditWrite->NewPath();
  // A rectangle uses the first four values as x, y, width and height, written as "0 0 50 25 re";
  // the last two are only filled in.
  gHost.pdfEditWrite->AddPathSegment(path, kPDERect, F(0), F(0), F(50), F(25), Fixed{}, Fixed{});
  gHost.pdfEditWrite->SetPathPaint(path, kPDEFill);
  PDEGraphicState state{};
  // Only the parts flagged here are set on the path. The middle colour component keeps the zero of
  // the initialiser, giving "1 0 0.5 rg".
  state.set = kPDEFillSpace | kPDEFillColor;
  state.fillSpace = gHost.pdfEditWrite->ColorSpaceByName(A("DeviceRGB"));
  state.fillColor[0] = F(1);
  state.fillColor[2] = F(0.5);
  gHost.pdfEditWrite->SetGState(path, &state, sizeof state);
  // The colour space handle is the caller's to release. The path still writes its colour
  // afterwards.
  gHost.pdfEditRead->Release(AsPDEObject(state.fillSpace));
  // Place -1 puts the path in front of everything, as the start of the written text shows.
  gHost.pdfEditWrite->InsertElement(content, -1, path);

  const std::string text = Written(content);
  // rfind limited to position 0 tests how the text starts. The q and Q around the new path keep
  // its colour from what follows, and "0.5 g" outlives the removed stroke it preceded.
  EXPECT_EQ(text.rfind("q\n1 0 0.5 rg\n0 0 50 25 re\nf\nQ\n0.5 g\n", 0), 0u) << text;
  EXPECT_EQ(text.find("10 10 m"), std::string::npos);
  EXPECT_EQ(text.find("/Im0 Do"), std::string::npos);
  EXPECT_EQ(text.find("30 0 0 30 400 400 cm"), std::string::npos);  // a group goes whole
  EXPECT_NE(text.find("1 0 0 RG"), std::string::npos);
  gHost.pdfEditRead->Release(AsPDEObject(content));
}

TEST_F(PageElements, RefusesWhatItCannotDo) {
  const PDEContent content = gHost.pdfEditRead->ContentFromStreams(contents_, resources_);
  // The content has six elements, so 6 is one past the end: reading there gives null, whereas
  // removing raises an error.
  EXPECT_EQ(gHost.pdfEditRead->ElementAt(content, 6), nullptr);
  EXPECT_EQ(CatchHostError([&] { gHost.pdfEditWrite->RemoveElement(content, 6); }), kErrBadIndex);
  const PDEElement first = gHost.pdfEditRead->ElementAt(content, 0);
  // Asking twice gives the same handle. It belongs to the content, so releasing it alone is
  // refused.
  EXPECT_EQ(first, gHost.pdfEditRead->ElementAt(content, 0));
  EXPECT_EQ(CatchHostError([&] { gHost.pdfEditRead->Release(AsPDEObject(first)); }),
            kErrBadParameter);
  EXPECT_EQ(CatchHostError([&] { gHost.pdfEditWrite->ColorSpaceByName(A("Separation")); }),
            kErrBadParameter);
  EXPECT_EQ(CatchHostError([&] {
              gHost.pdfEditRead->ContentFromStreams(gHost.zil->NewInteger(doc_, false, 1),
                                                    resources_);
            }),
            kErrBadParameter);
  gHost.pdfEditRead->Release(AsPDEObject(content));
  // A released content handle is recognised and refused with an error.
  EXPECT_EQ(CatchHostError([&] { gHost.pdfEditRead->ElementAt(content, 0); }), kErrBadParameter);

  // An unbalanced group at the end is kept as state, never dropped.
  const char open[] = "q 0 0 5 5 re f";
  const CHostStream source(gHost.support->OpenMemoryStream(open, sizeof open - 1));
  const ZilObj stream = gHost.zil->NewStream(doc_, source.get(), 0, false, gHost.zil->NewNull(),
                                             gHost.zil->NewNull(), -1);
  const PDEContent unbalanced = gHost.pdfEditRead->ContentFromStreams(stream, resources_);
  EXPECT_EQ(gHost.pdfEditRead->ElementAt(unbalanced, 0), nullptr);
  // No element is found, yet the operators come back in order, and no closing Q is added.
  EXPECT_EQ(Written(unbalanced), "q\n0 0 5 5 re\nf\n");
  gHost.pdfEditRead->Release(AsPDEObject(unbalanced));
}

}  // namespace
}  // namespace vidadi
