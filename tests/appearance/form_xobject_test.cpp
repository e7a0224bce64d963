// Finishing a writer into stream objects: form dictionaries, resources,
// transparency groups, and the low-level entry helpers they use.
#include <gtest/gtest.h>

#include <string>

#include "appearance/objects/content_stream_objects.h"
#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

const ZilTable& Zil() { return *gHost.zil.table; }
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

// Reads once, into a buffer of 4096 bytes, and trims the text to the count read. Longer streams
// would be cut off there, so the tests keep theirs shorter.
std::string Data(ZilObj stream) {
  const SXStream data = Zil().OpenStream(stream, kZilStreamDecoded);
  std::string text(4096, '\0');
  text.resize(gHost.support->ReadFile(text.data(), 1, text.size(), data));
  gHost.support->CloseStream(data);
  return text;
}

// Follows the keys one after another, each result serving as the dictionary for the next key. The
// start may be a stream, which answers from its own dictionary.
ZilObj Get(ZilObj dict, std::initializer_list<const char*> path) {
  for (const char* key : path) dict = Zil().DictGet(dict, A(key));
  return dict;
}

class FormXObject : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = Zil().NewDoc(0);
  }
  void TearDown() override { Zil().CloseDoc(doc_); }
  ZilDoc doc_ = nullptr;
};

TEST_F(FormXObject, CarriesTheBoxMatrixAndResources) {
  CContentStreamWriter w;
  w.SetLineWidth(F(2));
  w.Rect(FixedRect{F(10), F(60), F(110), F(10)});
  w.Stroke();
  // A negative opacity and a null blend mode mean that the entry is left out: the state gets ca
  // 0.5 and neither CA nor BM.
  w.SetExtGState(F(0.5), F(-1), kNullAtom);
  const ZilObj image = Zil().NewDict(doc_, false, 1);
  w.AddXObjectResource(A("Im"), kNullAtom, image);
  w.AddXObjectResource(A("Im"), kNullAtom, Zil().NewInteger(doc_, false, 7));  // first one stays
  const ZilObj form = w.MakeFormXObject(doc_, 0);
  ASSERT_EQ(Zil().ObjectType(form), kZilStream);
  EXPECT_EQ(Data(form), "2 w\n10 10 100 50 re\nS\n/R0 gs\n");
  FixedRect box{};
  ReadRectEntry(form, A("BBox"), box);
  // FixedRect lists left, top, right, bottom. With a line width of 2 the rectangle grows by 2 on
  // each side: 10 to 8, 60 to 62, 110 to 112.
  EXPECT_EQ(box, (FixedRect{F(8), F(62), F(112), F(8)}));
  FixedMatrix matrix{};
  ReadMatrixEntry(form, A("Matrix"), matrix);
  // The matrix moves the lower left corner of the box, (8, 8), to the origin.
  EXPECT_EQ(matrix, (FixedMatrix{F(1), F(0), F(0), F(1), F(-8), F(-8)}));
  EXPECT_EQ(Zil().NameValue(Get(form, {"Subtype"})), A("Form"));
  EXPECT_EQ(Zil().ObjectType(Get(form, {"Resources", "XObject", "Im"})), kZilDict);
  const ZilObj state = Get(form, {"Resources", "ExtGState", "R0"});
  EXPECT_EQ(Zil().FixedValueOf(Zil().DictGet(state, A("ca"))), F(0.5));
  EXPECT_FALSE(Zil().DictHasKey(state, A("CA")));
  EXPECT_FALSE(Zil().DictHasKey(state, A("BM")));
  EXPECT_FALSE(Zil().DictHasKey(form, A("Filter")));
  EXPECT_FALSE(Zil().DictHasKey(form, A("Group")));
  // An empty writer finishes to nothing.
  CContentStreamWriter empty;
  EXPECT_EQ(Zil().ObjectType(empty.MakeFormXObject(doc_, 0)), kZilNull);
}

TEST_F(FormXObject, LongStreamsAreCompressedAndRotationTurnsAboutTheCentre) {
  CContentStreamWriter w;
  w.SetBBox({F(0), F(50), F(100), F(0)});
  for (int i = 0; i < 40; ++i) w.LineTo(F(i), F(i % 2));
  // The box is set again because drawing the lines may have changed it; the rotation below needs
  // exactly 100 by 50.
  w.SetBBox({F(0), F(50), F(100), F(0)});
  const ZilObj form = w.MakeFormXObject(doc_, 90);
  EXPECT_EQ(Zil().NameValue(Zil().ArrayGet(Get(form, {"Filter"}), 0)), A("FlateDecode"));
  EXPECT_EQ(Data(form), w.Text());
  FixedMatrix m{};
  ReadMatrixEntry(form, A("Matrix"), m);
  // Centre (50, 25) to the origin, a quarter turn, then out to (25, 50).
  EXPECT_NEAR(m.a.ToDouble(), 0, 1e-4);
  // The matrix takes (x, y) to (50 - y, x): the corner (0, 50) lands on the origin and (100, 0) on
  // (50, 100), so the turned box starts at the origin again.
  EXPECT_EQ(m.b, F(1));
  EXPECT_EQ(m.c, F(-1));
  EXPECT_NEAR(m.h.ToDouble(), 50, 1e-3);
  EXPECT_NEAR(m.v.ToDouble(), 0, 1e-3);
}

TEST_F(FormXObject, GroupedAppearanceWrapsOpacityAndBlend) {
  CContentStreamWriter w;
  w.Rect(F(0), F(0), F(10), F(10));
  w.Fill();
  const ZilObj form = w.MakeFormXObject(doc_, 0);
  // word1 identifies the object: with full opacity and Normal blending there is nothing to wrap
  // and the form itself is returned.
  EXPECT_EQ(MakeGroupedAppearance(form, F(1), A("Normal")).word1, form.word1);

  const ZilObj multiply = MakeGroupedAppearance(form, F(1), A("Multiply"));
  // The outer form sets the graphics state and draws MWFOForm, the inner form; that one is a
  // transparency group and draws the given form as Form. Because of the group, opacity and blend
  // mode apply to the finished picture, not to each overlapping part of it.
  EXPECT_EQ(Data(multiply), "/R0 gs\n/MWFOForm Do\n");
  const ZilObj r0 = Get(multiply, {"Resources", "ExtGState", "R0"});
  EXPECT_EQ(Zil().NameValue(Zil().DictGet(r0, A("BM"))), A("Multiply"));
  // An entry with its neutral value is left out: opacity 1 writes no ca here, and Normal writes no
  // BM below.
  EXPECT_FALSE(Zil().DictHasKey(r0, A("ca")));
  const ZilObj inner = GetGroupedInnerForm(multiply);
  EXPECT_EQ(Data(inner), "/Form Do\n");
  EXPECT_EQ(Zil().NameValue(Get(inner, {"Group", "S"})), A("Transparency"));
  EXPECT_EQ(Zil().CompareObjects(Get(inner, {"Resources", "XObject", "Form"}), form), 0);
  FixedRect box{};
  ReadRectEntry(inner, A("BBox"), box);
  // The fill's box padded by half the default width, moved to the origin.
  EXPECT_EQ(box, (FixedRect{F(0), F(11), F(11), F(0)}));

  const ZilObj half = MakeGroupedAppearance(form, F(0.5), A("Normal"));
  const ZilObj state = Get(half, {"Resources", "ExtGState", "R0"});
  EXPECT_EQ(Zil().FixedValueOf(Zil().DictGet(state, A("CA"))), F(0.5));
  EXPECT_FALSE(Zil().DictHasKey(state, A("BM")));
  EXPECT_EQ(GetGroupedInnerForm(form).word1, form.word1);
}

TEST_F(FormXObject, ContentStreamsFromBytes) {
  const std::string shortText(300, ' ');
  ZilObj resources{};
  // 300 bytes stay uncompressed, and one more byte below is enough to get FlateDecode. No box is
  // given, so the stream gets one of 100 by 100, and the text is measured up to its terminating
  // null.
  const ZilObj plain = MakeContentStream(doc_, shortText.c_str(), 0, nullptr, &resources, true);
  EXPECT_FALSE(Zil().DictHasKey(plain, A("Filter")));
  FixedRect box{};
  ReadRectEntry(plain, A("BBox"), box);
  EXPECT_EQ(box, (FixedRect{F(0), F(100), F(100), F(0)}));
  EXPECT_EQ(Zil().NameValue(Zil().ArrayGet(Zil().DictGet(resources, A("ProcSet")), 0)), A("PDF"));
  const std::string longText = shortText + "x";
  const ZilObj packed = MakeContentStream(doc_, longText.c_str(), 0, nullptr, nullptr, true);
  EXPECT_EQ(Zil().NameValue(Get(packed, {"Filter"})), A("FlateDecode"));
  EXPECT_EQ(Data(packed), longText);

  // With false the result is a separate object and the source stream is left without a Matrix.
  const ZilObj form = MakeFormXObjectFromStream(packed, nullptr, nullptr, false);
  EXPECT_NE(Zil().CompareObjects(form, packed), 0);
  EXPECT_FALSE(Zil().DictHasKey(packed, A("Matrix")));
  FixedMatrix m{};
  ReadMatrixEntry(form, A("Matrix"), m);
  EXPECT_EQ(m, kIdentityFixedMatrix);
  const FixedMatrix twice{F(2), F(0), F(0), F(2), F(0), F(0)};
  // With true the stream itself is changed and the matrix is multiplied onto the one present, so
  // scaling by 2 twice gives 4.
  MakeFormXObjectFromStream(form, &twice, nullptr, true);
  MakeFormXObjectFromStream(form, &twice, nullptr, true);
  ReadMatrixEntry(form, A("Matrix"), m);
  EXPECT_EQ(m.a, F(4));
}

TEST_F(FormXObject, EntryHelpers) {
  const ZilObj dict = Zil().NewDict(doc_, false, 4);
  Zil().DictPut(dict, A("D"), Zil().NewInteger(doc_, false, 1));
  // The integer under D is no dictionary, so a new one is stored in its place; the second call
  // then finds that same object.
  const ZilObj sub = GetZilDictEntry(dict, A("D"));
  EXPECT_EQ(Zil().ObjectType(sub), kZilDict);
  EXPECT_EQ(GetZilDictEntry(dict, A("D")).word1, sub.word1);

  const struct {
    std::vector<double> numbers;
    FixedRect rect;
  } cases[] = {{{10, 20, 30}, {}},
               {{10, 20, 30, 40}, {F(10), F(40), F(30), F(20)}},
               {{30, 40, 10, 20}, {F(30), F(20), F(10), F(40)}}};
  for (const auto& c : cases) {
    const ZilObj array = Zil().NewArray(doc_, false, 4);
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
      Zil().ArrayPut(array, static_cast<std::int32_t>(i), Zil().NewReal(doc_, false, c.numbers[i]));
    Zil().DictPut(dict, A("R"), array);
    // Starts at ones to show that an array of three numbers resets the rectangle to zero instead
    // of leaving it alone. Four numbers are read as left, bottom, right, top and are not sorted,
    // even with left greater than right.
    FixedRect read{F(1), F(1), F(1), F(1)};
    ReadRectEntry(dict, A("R"), read);
    EXPECT_EQ(read, c.rect);
  }
  const FixedMatrix m{F(1), F(2), F(3), F(4), F(5.5), F(-6)};
  WriteMatrixEntry(doc_, dict, A("M"), m);
  FixedMatrix back{};
  ReadMatrixEntry(dict, A("M"), back);
  EXPECT_EQ(back, m);
  // A missing entry gives the identity and overwrites what back held.
  ReadMatrixEntry(dict, A("Missing"), back);
  EXPECT_EQ(back, kIdentityFixedMatrix);

  // Numbers outside the range of Fixed stop at the largest or smallest 32-bit value and do not
  // wrap round.
  EXPECT_EQ(ZilNumberToFixed(Zil().NewInteger(doc_, false, 40000)).raw, 0x7FFFFFFF);
  EXPECT_EQ(ZilNumberToFixed(Zil().NewInteger(doc_, false, -40000)).raw, INT32_MIN);
  EXPECT_EQ(ZilNumberToFixed(Zil().NewInteger(doc_, false, 3)), F(3));
  EXPECT_EQ(CatchHostError([&] { ZilNumberToFixed(Zil().NewName(doc_, false, A("x"))); }),
            0x20010010);
}

TEST_F(FormXObject, NewStreamRefusesWhatItCannotStore) {
  const char bytes[] = "0 0 m";
  const SXStream source = gHost.support->OpenMemoryStream(bytes, 5);
  const ZilObj attributes = Zil().NewDict(doc_, false, 1);
  Zil().DictPut(attributes, A("Filter"), Zil().NewName(doc_, false, A("DCTDecode")));
  // Gives the code of the host error raised, or 0 when the stream was made. The source stays with
  // the test, which closes it at the end.
  const auto make = [&](ZilObj attrs, std::int64_t length) {
    return CatchHostError(
        [&] { Zil().NewStream(doc_, source, 0, true, attrs, Zil().NewNull(), length); });
  };
  EXPECT_EQ(make(attributes, 5), kErrBadParameter);
  EXPECT_EQ(make(Zil().NewNull(), 6), kErrBadParameter);  // the source ends early
  EXPECT_EQ(make(Zil().NewInteger(doc_, false, 1), 5), kErrBadParameter);
  EXPECT_EQ(make(Zil().NewNull(), -1), 0);
  gHost.support->CloseStream(source);
}

}  // namespace
}  // namespace vidadi
