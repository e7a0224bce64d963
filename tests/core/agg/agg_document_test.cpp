// Aggregate values on a real PDF opened by the host: page references,
// annotations, dictionaries read from the file and written into it.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <string>

#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "host/runtime/files/host_stream.h"
#include "tests/core/agg/agg_sample_document.h"
#include "tests/core/agg/agg_test_support.h"

namespace vidadi {
namespace {

using namespace agg_testing;

constexpr int kAnnotPage = SampleDocument::kAnnotPage;

const PDModelTable& Model() { return *gHost.pdModel.table; }
SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }
// The length is passed explicitly because the UTF-16BE text holds zero bytes: built from the bare
// pointer, the string would end after FE FF. The minus 1 drops the literal's own terminator and
// leaves 16 bytes.
const std::string kContents(SampleDocument::kContentsUtf16,
                            sizeof SampleDocument::kContentsUtf16 - 1);

class AggDocument : public ::testing::Test {
 protected:
  // The helpers and values below reach the host through gHost, so it has to be up before a test
  // body builds its first SampleDocument or atom.
  void SetUp() override { StartHost(); }
};

// Goes from the annotation's dictionary to an annotation and from there to its page, converting
// the same value in place. The result holds one page reference of its own, which the caller gives
// back by clearing, converting or destroying the value.
CAgg PageOfAnnotation(const SampleDocument& sample) {
  CAgg value(sample.Annotation());
  value.ConvertTo(kAggAnnot);
  value.ConvertTo(kAggPage);  // through the annotation's /P
  return value;
}

TEST_F(AggDocument, PageValuesHoldOneReferenceEach) {
  SampleDocument sample;
  // Our own reference; while any is held the host answers the same handle,
  // and once the last is given back it refuses the handle.
  const PDPage page = Model().AcquirePage(sample.doc(), kAnnotPage);
  {
    CAgg value = PageOfAnnotation(sample);  // 2
    CAgg copy = value;                      // 3
    value.Clear();                          // 2
    // From here on the handle lives only through the copy. If copying had not taken a reference of
    // its own, the page number check that follows would already be refused.
    Model().ReleasePage(page);              // 1: only the copy holds it
    EXPECT_EQ(Model().PageNumberOfPage(page), kAnnotPage);
    CAgg second = copy;  // 2
    EXPECT_TRUE(second == copy);
    // AsInt replaces the page inside copy by its number, so copy stops being a holder and second
    // alone keeps the handle valid for the next check.
    EXPECT_EQ(copy.AsInt(), kAnnotPage);  // converting gives the copy's back: 1
    EXPECT_EQ(Model().PageNumberOfPage(page), kAnnotPage);
  }  // 0
  // Our own reference went back inside the block and second gave up the last one at its end. A
  // release that still succeeded here would mean that one of the values had leaked a reference.
  EXPECT_EQ(CatchHostError([&] { Model().ReleasePage(page); }), kErrBadParameter);
}

TEST_F(AggDocument, PageValuesCompareAndOutliveTheirDocument) {
  SampleDocument sample;
  const PDPage last = Model().AcquirePage(sample.doc(), SampleDocument::kPages - 1);
  // The braces matter: with round brackets this line would declare a function that takes a
  // ScopedPDPage named last.
  CAgg byHandle{ScopedPDPage(last)};  // takes over our reference
  // Reaches the same page by another route, from its dictionary. While byHandle keeps the page,
  // the host answers the same handle for it, so the two values compare equal.
  CAgg byObject(Model().PageObject(last));
  byObject.ConvertTo(kAggPage);
  EXPECT_TRUE(byHandle == byObject);
  EXPECT_FALSE(PageOfAnnotation(sample) == byHandle);
  // AsZilObj converts the value it is called on, so it is tried on a copy and byObject stays a
  // page.
  CAgg dict = byObject;
  EXPECT_TRUE(gHost.zil->ObjectsEqual(dict.AsZilObj(), Model().PageObject(last)));
  // An annotation's dictionary is not a page. The conversion raises nothing and yields a null
  // page, whose number reads as -1.
  CAgg notAPage(sample.Annotation());
  notAPage.ConvertTo(kAggPage);
  EXPECT_EQ(notAPage.AsInt(), -1);  // a null page
  // Leaves byHandle as the only holder: dict gave its reference back when it turned into an
  // object. The release check at the end depends on that.
  byObject.Clear();

  sample.Close();
  // The page stays until the value lets go; then the host forgets it.
  EXPECT_EQ(CatchHostError([&] { byHandle.Clear(); }), 0);
  EXPECT_EQ(CatchHostError([&] { Model().ReleasePage(last); }), kErrBadParameter);
}

TEST_F(AggDocument, HandlesConvertBetweenLayers) {
  SampleDocument sample;
  CAgg fromObject(sample.Annotation());
  const PDAnnot annot = fromObject.AsAnnot();
  ASSERT_NE(annot, nullptr);
  // AsAnnot turned fromObject itself into an annotation value, so both sides have the same kind,
  // which equality requires.
  EXPECT_TRUE(CAgg(annot) == fromObject);
  EXPECT_TRUE(CAgg(annot).AsBool());
  // A new value is built for each question, because an As call may change the kind of the value it
  // is asked on.
  EXPECT_TRUE(gHost.zil->ObjectsEqual(CAgg(annot).AsZilObj(), sample.Annotation()));
  // Three routes to a document follow: annotation to low-level document, annotation to document,
  // and document to low-level document. Each result is compared with the handle that the sample
  // gives directly.
  CAgg zilDoc(annot);
  zilDoc.ConvertTo(kAggZilDoc);
  EXPECT_TRUE(zilDoc == CAgg(sample.zil()));
  CAgg doc(annot);
  doc.ConvertTo(kAggDoc);
  EXPECT_TRUE(doc == CAgg(sample.doc()));
  CAgg fromDoc(sample.doc());
  fromDoc.ConvertTo(kAggZilDoc);
  EXPECT_TRUE(fromDoc == CAgg(sample.zil()));
  sample.Close();
  // A stale annotation answers "not valid" and lets go without an error.
  EXPECT_FALSE(CAgg(annot).AsBool());
  // The annotation handle is kept past the closing of its document on purpose: clearing or
  // destroying such a value must not raise, since values can outlive the document they came from.
  CAgg stale(annot);
  EXPECT_EQ(CatchHostError([&] { stale.Clear(); }), 0);
}

TEST_F(AggDocument, DictionaryReadFromTheFile) {
  SampleDocument sample;
  CAgg annot(sample.Annotation());
  EXPECT_EQ(annot.EntryByName("Subtype").AsAtom(), Atom("Highlight"));
  EXPECT_EQ(annot.EntryByName("F").AsInt(), 4);
  EXPECT_EQ(annot.EntryByName("CA").AsDouble(), 0.5);
  // BytesOf takes its argument by value, so the entry inside annot keeps its kind while the copy
  // becomes text.
  EXPECT_EQ(BytesOf(annot.EntryByName("T")), "Ann");

  CAgg contents = annot.EntryByName("Contents");
  // The leading FE FF of the string in the file makes this Unicode text. The mark stays part of
  // the bytes, which is why kContents includes it.
  EXPECT_EQ(TextString::GetKind(contents.AsTextString()), kTextUnicode);
  EXPECT_EQ(BytesOf(contents), kContents);
  // The same words from UTF-8 have to compare equal to the UTF-16BE entry, so the comparison works
  // on the text and not on its bytes.
  const CHostText expected(SampleDocument::kContentsUtf8, HostTextForm::kUnicode, kUnicodeUTF8);
  EXPECT_EQ(contents.AsHostText().Compare(expected), 0);

  const Fixed f10 = Fixed::FromInt(10), f20 = Fixed::FromInt(20), f110 = Fixed::FromInt(110);
  const Fixed top = Fixed::FromDouble(40.5);
  // The file stores left, bottom, right, top, while FixedRect runs left, top, right, bottom. So
  // [10 20 110 40.5] becomes {10, 40.5, 110, 20}, with the second and fourth numbers changing
  // places.
  EXPECT_EQ(annot.EntryByName("Rect").AsFixedRect(), (FixedRect{f10, top, f110, f20}));
  // Quadrilaterals are read as rows of eight numbers.
  CAgg& quads = annot.EntryByName("QuadPoints");
  // Turns the flat list of eight numbers into an array with one row of eight; 16 numbers would
  // give two rows. The split has to come before the conversion, which makes one quadrilateral of
  // each element.
  quads.SplitIntoRows(8);
  CAggArray& rows = quads.ConvertElementsTo(kAggFixedQuad);
  ASSERT_EQ(rows.size(), 1u);
  // The corners keep the order of the file: top left, top right, bottom left, bottom right.
  EXPECT_EQ(rows[0].AsFixedQuad(), (FixedQuad{{f10, top}, {f110, top}, {f10, f20}, {f110, f20}}));
  const ColorValue color = annot.EntryByName("C").AsColor();
  EXPECT_EQ(color.space, kColorRGB);
  EXPECT_EQ(color.components[1], Fixed::FromDouble(0.5));

  // The entry is [ [ /a 1 ] [ (b) 2.5 [ ] ] ], so the indexes below walk two rows of different
  // length, and the last element of the second row is an empty array.
  CAgg& tags = annot.EntryByName("Vidadi").EntryByName("Tags");
  EXPECT_EQ(tags.ElementAt(0).ElementAt(0).AsAtom(), Atom("a"));
  EXPECT_EQ(tags.ElementAt(0).ElementAt(1).AsInt(), 1);
  EXPECT_EQ(BytesOf(tags.ElementAt(1).ElementAt(0)), "b");
  EXPECT_EQ(tags.ElementAt(1).ElementAt(1).AsDouble(), 2.5);
  EXPECT_TRUE(tags.ElementAt(1).ElementAt(2).AsArray().empty());
  EXPECT_TRUE(annot.EntryByName("Vidadi").EntryByName("Flag").AsBool());
  CAgg& page = annot.EntryByName("P");
  page.ConvertTo(kAggPage);
  EXPECT_EQ(page.AsInt(), kAnnotPage);

  // A fresh value, since annot has already become a dictionary with string keys and this one is to
  // be keyed by atoms.
  CAgg byAtom(sample.Annotation());
  // Ten entries come from the sample's annotation text, and /P, which is added when the file is
  // written, makes eleven. A new entry in the sample changes this number.
  EXPECT_EQ(byAtom.AsAtomDict().size(), 11u);
  EXPECT_EQ(byAtom.EntryByAtom(Atom("F")).AsInt(), 4);
}

TEST_F(AggDocument, ColoursFromArraysOfTheDocument) {
  SampleDocument sample;
  const ZilDoc doc = sample.zil();
  // Stores every number as a real, even the whole ones. The fractions used here (0.25, 0.5, 0.75)
  // are exact in a float, so the results can be compared for equality.
  const auto array = [&](std::initializer_list<double> numbers) {
    const ZilObj object = gHost.zil->NewArray(doc, false, 4);
    std::int32_t i = 0;
    for (const double n : numbers)
      gHost.zil->ArrayPut(object, i++, gHost.zil->NewReal(doc, false, static_cast<float>(n)));
    return object;
  };
  struct Case {
    ZilObj object;
    std::uint8_t space;
    double first;
  };
  // The length of the array picks the colour space: one number is gray, three RGB, four CMYK. Two
  // numbers or none fit no space and give kColorNone with cleared components, which is why {1, 1}
  // expects a first component of 0.
  const Case cases[] = {
      {array({0.25}), kColorGray, 0.25},
      {array({1, 0.5, 0}), kColorRGB, 1},
      {array({0, 0, 0.75, 1}), kColorCMYK, 0},
      {array({1, 1}), kColorNone, 0},
      {array({}), kColorNone, 0},
  };
  for (const Case& c : cases) {
    // Starts from a colour full of nines, so a component that the conversion forgot to overwrite
    // would show up.
    ColorValue color{kColorRGB,
                     {Fixed::FromInt(9), Fixed::FromInt(9), Fixed::FromInt(9), Fixed::FromInt(9)}};
    // Success is reported by returning the address of the output, failure by a null pointer.
    ASSERT_EQ(ColorValue::FromZilArray(c.object, color), &color);
    EXPECT_EQ(color.space, c.space);
    EXPECT_EQ(color.components[0], Fixed::FromDouble(c.first));
    EXPECT_EQ(color.components[3], c.space == kColorCMYK ? Fixed::FromInt(1) : Fixed{});
  }
  // An integer is no array at all: the call answers null and leaves the output as it was, unlike
  // an array of the wrong length, which resets it.
  ColorValue untouched{kColorRGB, {Fixed::FromInt(9)}};
  EXPECT_EQ(ColorValue::FromZilArray(gHost.zil->NewInteger(doc, false, 1), untouched), nullptr);
  EXPECT_EQ(untouched.components[0], Fixed::FromInt(9));
  CAgg notAColour(gHost.zil->NewInteger(doc, false, 1));
  EXPECT_EQ(notAColour.AsColor().space, kColorGray);  // the default colour
}

TEST_F(AggDocument, WrittenIntoTheDocumentAndSaved) {
  SampleDocument sample;
  CAgg props;
  // Asking for an entry turns the empty value into a dictionary and creates the entry, so the
  // assignment fills it in. ElementAt below extends an array in the same way.
  props.EntryByName("Name") = CAgg(Atom("Comment"));
  const CTextStringPtr title(TextString::FromUnicodeZ(u"Gr\u00fc\u00dfe \u4e2d\u6587"));
  props.EntryByName("Title") = CAgg(title.get());
  props.EntryByName("Count") = CAgg(3);
  props.EntryByName("Scale") = CAgg(0.25);
  props.EntryByName("On") = CAgg(true);
  // Given as left 1, top 4, right 3, bottom 2, so the file must hold [1 2 3 4]. That lets the loop
  // below expect i + 1, and a missing swap of top and bottom would show.
  props.EntryByName("Box") =
      CAgg(FixedRect{Fixed::FromInt(1), Fixed::FromInt(4), Fixed::FromInt(3), Fixed::FromInt(2)});
  CAgg& rows = props.EntryByName("Rows");
  rows.ElementAt(0) = ArrayOf({CAgg(1), TextValue("x")});
  rows.ElementAt(1) = ArrayOf({});
  props.EntryByName("Inner").EntryByName("Deep") = ArrayOf({CAgg(Atom("N"))});
  // The props value belongs to no document, so AsZilObj is told in which one to create the
  // objects. The put replaces the /Vidadi entry that the sample came with.
  gHost.zil->DictPut(sample.Annotation(), Atom("Vidadi"), props.AsZilObj(sample.zil()));
  const std::string saved = sample.PathFor("saved.pdf");
  verdant::SaveDocument(sample.doc(), saved);

  // Read back by the PDF library itself.
  QPDF pdf;
  pdf.processFile(saved.c_str());
  QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages()[kAnnotPage].getObjectHandle();
  QPDFObjectHandle written = page.getKey("/Annots").getArrayItem(0).getKey("/Vidadi");
  EXPECT_EQ(written.getKey("/Name").getName(), "/Comment");
  EXPECT_EQ(written.getKey("/Title").getUTF8Value(), "Gr\u00fc\u00dfe \u4e2d\u6587");
  EXPECT_EQ(written.getKey("/Count").getIntValue(), 3);
  EXPECT_EQ(written.getKey("/Scale").getNumericValue(), 0.25);
  EXPECT_TRUE(written.getKey("/On").getBoolValue());
  QPDFObjectHandle box = written.getKey("/Box");
  ASSERT_EQ(box.getArrayNItems(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box.getArrayItem(i).getNumericValue(), i + 1) << i;
  QPDFObjectHandle first = written.getKey("/Rows").getArrayItem(0);
  EXPECT_EQ(first.getArrayItem(0).getIntValue(), 1);
  EXPECT_EQ(first.getArrayItem(1).getUTF8Value(), "x");
  EXPECT_EQ(written.getKey("/Rows").getArrayItem(1).getArrayNItems(), 0);
  EXPECT_EQ(written.getKey("/Inner").getKey("/Deep").getArrayItem(0).getName(), "/N");

  // And through the host again: the same values come back.
  sample.Close();
  // Close leaves the temporary folder alone; the destructor of sample removes it, so the saved
  // file is still there to open.
  const PDDoc reread = verdant::OpenDocument(saved);
  const PDPage annotPage = Model().AcquirePage(reread, kAnnotPage);
  CAgg page2(Model().PageObject(annotPage));
  CAgg& back = page2.EntryByName("Annots").ElementAt(0).EntryByName("Vidadi");
  // (Writing converted the entries of props in place into objects.)
  back.EntryByName("Title").ConvertTo(kAggText);
  EXPECT_TRUE(back.EntryByName("Title") == CAgg(title.get()));
  EXPECT_EQ(back.EntryByName("Box").AsFixedRect().top, Fixed::FromInt(4));
  EXPECT_EQ(BytesOf(back.EntryByName("Rows").ElementAt(0).ElementAt(1)), "x");
  // Lets go in the reverse order of opening: first the value with its objects, then the page, then
  // the document, which no SampleDocument closes for us here.
  page2.Clear();
  Model().ReleasePage(annotPage);
  Model().CloseDoc(reread);
}

TEST_F(AggDocument, LowLevelLeavesBecomeSharedAndOutliveTheDocument) {
  SampleDocument sample;
  // Counted before the stream below is opened, so equal numbers later mean that exactly this
  // stream was closed again.
  const std::size_t streamsBefore = verdant::OpenStreamCount();
  CAgg value(sample.Annotation());
  value.ConvertTo(kAggStringDict);                 // entries are low-level objects
  value.EntryByName("Rect").ConvertTo(kAggArray);  // and so are these elements
  // Kind 1 makes the value responsible for closing the stream, and the call returns the slot that
  // receives it.
  value.EntryByName("Note").SetStreamKind(1) = gHost.support->OpenMemoryStream("a note", 6);
  value.EntryByName("Count") = CAgg(7);
  value.EntryByName("Annot") = CAgg(sample.Annotation());
  value.EntryByName("Annot").ConvertTo(kAggAnnot);
  value.EntryByName("ByAtom").EntryByAtom(Atom("F")) =
      CAgg(gHost.zil->DictGet(sample.Annotation(), Atom("F")));

  // Walks through nested dictionaries and arrays. Low-level objects become shared ones that no
  // longer need the document, the stream is read into text and closed, and values that are
  // neither, such as the integer and the annotation, keep their kind.
  value.ConvertLowLevelLeaves();
  struct Expect {
    const char* key;
    AggKind kind;
  };
  // Rect and ByAtom remain containers; the two checks after the loop look at the leaves inside
  // them.
  for (const Expect& e :
       {Expect{"Subtype", kAggZilShadow}, Expect{"Contents", kAggZilShadow},
        Expect{"Vidadi", kAggZilShadow}, Expect{"Note", kAggText}, Expect{"Count", kAggInt},
        Expect{"Annot", kAggAnnot}, Expect{"Rect", kAggArray}, Expect{"ByAtom", kAggAtomDict}})
    EXPECT_EQ(value.EntryByName(e.key).GetKind(), e.kind) << e.key;
  EXPECT_EQ(value.EntryByName("Rect").ElementAt(3).GetKind(), kAggZilShadow);
  EXPECT_EQ(value.EntryByName("ByAtom").EntryByAtom(Atom("F")).GetKind(), kAggZilShadow);
  EXPECT_EQ(BytesOf(value.EntryByName("Note")), "a note");
  EXPECT_EQ(verdant::OpenStreamCount(), streamsBefore);  // read and closed

  sample.Close();
  CAgg copy = value;  // shared objects are counted, not copied
  // Has to come before the reads below: AsAtom and its relatives convert entries of copy in place,
  // after which it would differ in kind from value.
  EXPECT_TRUE(copy == value);
  EXPECT_EQ(copy.EntryByName("Subtype").AsAtom(), Atom("Highlight"));
  EXPECT_EQ(BytesOf(copy.EntryByName("Contents")), kContents);
  EXPECT_EQ(copy.EntryByName("Rect").ElementAt(3).AsDouble(), 40.5);
  EXPECT_TRUE(copy.EntryByName("Vidadi").EntryByName("Flag").AsBool());
  EXPECT_EQ(value.EntryByName("ByAtom").EntryByAtom(Atom("F")).AsInt(), 4);
}

}  // namespace
}  // namespace vidadi
