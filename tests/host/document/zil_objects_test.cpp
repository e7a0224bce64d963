// Low-level objects: values, containers, identity and the life of handles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {
namespace {

SXAtom A(const char* name) { return InternAtom(name); }

/// A document made with NewDoc, closed at the end of the test.
class ZilObjects : public ::testing::Test {
 protected:
  void SetUp() override { doc_ = zil::NewDoc(0); }
  void TearDown() override {
    if (doc_ != nullptr) zil::CloseDoc(doc_);
  }
  // Null until SetUp has made the document. TearDown tests for that because the framework runs it
  // even when SetUp failed. Tests that make a second document close it themselves.
  ZilDoc doc_ = nullptr;
};

/// Runs body and answers the text of the host error it raised.
template <typename Body>
std::string ErrorOf(Body&& body, std::int32_t expectedCode) {
  try {
    body();
  } catch (const HostError& error) {
    // A wrong code is reported without stopping the test, and the text is still returned so that
    // the caller's own checks run too.
    EXPECT_EQ(error.code(), expectedCode);
    return error.detail();
  }
  ADD_FAILURE() << "no host error raised";
  return {};
}

// Runs each kind of value through both forms, because a direct and an indirect object must answer
// the getters alike.
TEST_F(ZilObjects, ValuesReadBackWithTheirTypes) {
  for (const bool indirect : {false, true}) {
    SCOPED_TRACE(indirect ? "indirect" : "direct");
    const ZilObj flag = zil::NewBool(doc_, indirect, true);
    const ZilObj big = zil::NewInteger(doc_, indirect, std::int64_t{1} << 62);
    const ZilObj small = zil::NewInteger(doc_, indirect, -42);
    const ZilObj real = zil::NewReal(doc_, indirect, 0.25);
    const ZilObj fixed = zil::NewFixed(doc_, indirect, Fixed::FromDouble(-1.5));
    const ZilObj name = zil::NewName(doc_, indirect, A("Square"));
    // The length is given because the text holds a zero byte; measured as a C string it would end
    // after "a".
    const ZilObj text = zil::NewString(doc_, indirect, "a\0b", 3);

    EXPECT_EQ(zil::ObjectType(flag), kZilBoolean);
    EXPECT_TRUE(zil::BoolValue(flag));
    EXPECT_EQ(zil::IntegerValue(big), std::int64_t{1} << 62);
    EXPECT_EQ(zil::IntegerValue(small), -42);
    // There is no separate type for reals: a value made by NewReal reports the fixed type, yet
    // RealValue still gives back the full double.
    EXPECT_EQ(zil::ObjectType(real), kZilFixed);
    EXPECT_EQ(zil::RealValue(real), 0.25);
    EXPECT_EQ(zil::FixedValueOf(fixed).raw, Fixed::FromDouble(-1.5).raw);
    // An integer is accepted where a fixed number is asked for: -42 is converted, not refused.
    EXPECT_EQ(zil::FixedValueOf(small).raw, Fixed::FromInt(-42).raw);
    EXPECT_EQ(zil::NameValue(name), A("Square"));
    // A null buffer of size 0 asks for the length alone.
    EXPECT_EQ(zil::StringValue(text, nullptr, 0), 3u);
    std::size_t length = 0;
    char* bytes = zil::CopyStringBytes(text, &length);
    // The copy carries two zero bytes past its stated length of 3, so five bytes are compared
    // here. The buffer belongs to the caller, who gives it back with std::free.
    EXPECT_EQ(std::string(bytes, length + 2), std::string("a\0b\0\0", 5));
    std::free(bytes);
    EXPECT_EQ(zil::IsIndirect(name), indirect);
    EXPECT_EQ(zil::DocOfObject(small), doc_);
  }
  EXPECT_EQ(zil::ObjectType(zil::NewNull()), kZilNull);
  EXPECT_EQ(zil::DocOfObject(zil::NewNull()), nullptr);
}

TEST_F(ZilObjects, GettersOfTheWrongTypeNameTheObject) {
  const ZilObj name = zil::NewName(doc_, true, A("Circle"));
  const std::string why = ErrorOf([&] { zil::IntegerValue(name); }, kErrBadParameter);
  EXPECT_NE(why.find("object 3 0 of new document"), std::string::npos)
      << why;  // after the catalog and page tree
  EXPECT_NE(why.find("not an integer"), std::string::npos) << why;
  ErrorOf([&] { zil::DictGet(name, A("Type")); }, kErrBadParameter);
  // The division yields infinity, which cannot be written as a number in a document, so it is
  // refused when the value is made.
  ErrorOf([&] { zil::NewReal(doc_, false, 1.0 / 0.0); }, kErrBadParameter);
}

TEST_F(ZilObjects, CopiesOfADirectObjectAliasIt) {
  const ZilObj outer = zil::NewDict(doc_, false, 2);
  const ZilObj inner = zil::NewArray(doc_, false, 1);
  zil::DictPut(outer, A("Rect"), inner);
  const ZilObj copy = inner;  // a plain copy of the two words
  // The write goes through the copy, and the reads below find it through the dictionary and
  // through the first handle: all of them name one array.
  zil::ArrayPut(copy, 0, zil::NewInteger(doc_, false, 7));

  const ZilObj fetched = zil::DictGet(outer, A("Rect"));
  EXPECT_EQ(zil::CompareObjects(fetched, inner), 0);
  EXPECT_EQ(zil::IntegerValue(zil::ArrayGet(fetched, 0)), 7);
  EXPECT_EQ(zil::ElementCount(inner), 1);
  // A different array with the same contents is another object.
  const ZilObj twin = zil::NewArray(doc_, false, 1);
  zil::ArrayPut(twin, 0, zil::NewInteger(doc_, false, 7));
  // The two arrays hold equal content but are separate objects, so the identity comparison tells
  // them apart while ObjectsEqual does not.
  EXPECT_NE(zil::CompareObjects(twin, inner), 0);
  EXPECT_TRUE(zil::ObjectsEqual(twin, inner));
}

// Callers may use CompareObjects to key a map, which requires one consistent order over null,
// direct and indirect objects, plain values and objects of different documents.
TEST_F(ZilObjects, CompareIsAnOrderForMaps) {
  const ZilDoc other = zil::NewDoc(0);
  std::vector<ZilObj> objects = {zil::NewNull(),
                                 zil::NewDict(doc_, true, 0),
                                 zil::NewDict(doc_, true, 0),
                                 zil::NewDict(doc_, false, 0),
                                 zil::NewString(doc_, false, "x", 1),
                                 zil::NewInteger(doc_, false, 3),
                                 zil::NewDict(other, true, 0)};
  const auto before = [](ZilObj a, ZilObj b) { return zil::CompareObjects(a, b) < 0; };
  std::map<ZilObj, int, decltype(before)> keyed(before);
  for (std::size_t i = 0; i < objects.size(); ++i) keyed.emplace(objects[i], static_cast<int>(i));
  // A map drops a key that compares equal to one it holds, so seven entries for seven objects
  // means that no two of them were taken for the same.
  EXPECT_EQ(keyed.size(), objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(keyed.at(objects[i]), static_cast<int>(i));
    for (const ZilObj& other_object : objects) {
      // Swapping the arguments must give exactly the negated result, not just the opposite sign.
      // For an object compared with itself this leaves only 0.
      EXPECT_EQ(zil::CompareObjects(objects[i], other_object),
                -zil::CompareObjects(other_object, objects[i]));
    }
  }
  EXPECT_LT(zil::CompareObjects(zil::NewNull(), objects[1]), 0);
  // Numbers compare by value: the same integer made twice is one key.
  EXPECT_EQ(zil::CompareObjects(zil::NewInteger(doc_, false, 3), objects[5]), 0);
  zil::CloseDoc(other);
}

TEST_F(ZilObjects, EqualityComparesValuesThroughCycles) {
  // Builds two indirect dictionaries that refer to each other, with the text in the first. Each
  // call makes a new pair, so first and second share no object and can be equal by content only.
  const auto cyclic = [&] {
    const ZilObj a = zil::NewDict(doc_, true, 1);
    const ZilObj b = zil::NewDict(doc_, true, 1);
    zil::DictPut(a, A("Next"), b);
    zil::DictPut(b, A("Next"), a);
    zil::DictPut(a, A("V"), zil::NewString(doc_, false, "x", 1));
    return a;
  };
  const ZilObj first = cyclic();
  const ZilObj second = cyclic();
  // Following Next leads round in a circle, so the comparison has to notice pairs it is already
  // comparing in order to end.
  EXPECT_TRUE(zil::ObjectsEqual(first, second));
  zil::DictPut(second, A("V"), zil::NewString(doc_, false, "y", 1));
  EXPECT_FALSE(zil::ObjectsEqual(first, second));
  // Equality looks at the type as well as the number: integer 1 and real 1 differ.
  EXPECT_FALSE(zil::ObjectsEqual(zil::NewInteger(doc_, false, 1), zil::NewReal(doc_, false, 1)));
}

TEST_F(ZilObjects, ArraysGrowWithinBounds) {
  const ZilObj array = zil::NewArray(doc_, false, 0);
  // Storing at index 2 of an empty array makes it three long and fills places 0 and 1 with null.
  zil::ArrayPut(array, 2, zil::NewName(doc_, false, A("End")));
  EXPECT_EQ(zil::ElementCount(array), 3);
  EXPECT_EQ(zil::ObjectType(zil::ArrayGet(array, 0)), kZilNull);
  // Reading past the end answers null, whereas a negative index below is an error.
  EXPECT_EQ(zil::ObjectType(zil::ArrayGet(array, 9)), kZilNull);
  ErrorOf([&] { zil::ArrayGet(array, -1); }, kErrBadIndex);
  // Growing to reach an index means filling the gap with nulls, so an enormous index is refused.
  // The count checked afterwards shows that the refused store left the array as it was.
  ErrorOf([&] { zil::ArrayPut(array, 2000000000, zil::NewNull()); }, kErrBadIndex);
  EXPECT_EQ(zil::ElementCount(array), 3);
}

TEST_F(ZilObjects, StoringRefusesForeignObjectsAndSelfContainment) {
  const ZilDoc other = zil::NewDoc(0);
  const ZilObj dict = zil::NewDict(doc_, false, 0);
  // This one is indirect, so storing it would write a reference that has meaning only in the other
  // document.
  const ZilObj foreign = zil::NewDict(other, true, 0);
  const std::string why = ErrorOf([&] { zil::DictPut(dict, A("K"), foreign); }, kErrBadParameter);
  EXPECT_NE(why.find("copy it into that document first"), std::string::npos) << why;
  // Numbers and names carry no reference: they may come from anywhere.
  zil::DictPut(dict, A("N"), zil::NewInteger(other, false, 5));
  EXPECT_EQ(zil::IntegerValue(zil::DictGet(dict, A("N"))), 5);

  const ZilObj inner = zil::NewArray(doc_, false, 0);
  zil::DictPut(dict, A("Inner"), inner);
  // The array already lies inside dict. Direct objects are written out in place, so a loop of them
  // would have no end. Loops through indirect objects are allowed, as the test of equality through
  // cycles shows.
  ErrorOf([&] { zil::ArrayPut(inner, 0, dict); }, kErrBadParameter);
  ErrorOf([&] { zil::DictPut(dict, A("Self"), dict); }, kErrBadParameter);
  zil::CloseDoc(other);
}

TEST_F(ZilObjects, EnumerateWalksASnapshotAndStops) {
  const ZilObj dict = zil::NewDict(doc_, false, 0);
  for (const char* key : {"A", "B", "C"})
    zil::DictPut(dict, A(key), zil::NewInteger(doc_, false, 1));
  // The visitor is a plain function that captures nothing, so all it needs travels through the
  // data pointer: the container it changes, the keys seen and when to stop.
  struct Walk {
    ZilObj dict;
    std::vector<std::string> keys;
    std::size_t stopAfter;
  } walk{dict, {}, 2};
  const auto visit = [](ZilObj key, ZilObj, void* data) {
    auto& w = *static_cast<Walk*>(data);
    w.keys.push_back(AtomText(zil::NameValue(key)));
    zil::DictRemove(w.dict, zil::NameValue(key));  // changing the container is safe
    // Answering false ends the walk. After "A" one key is seen and 1 < 2 goes on; after "B" 2 < 2
    // is false. Enumerate then answers false, and since each visited key was removed, only "C" is
    // left.
    return w.keys.size() < w.stopAfter;
  };
  EXPECT_FALSE(zil::Enumerate(dict, visit, &walk));
  EXPECT_EQ(walk.keys, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(zil::ElementCount(dict), 1);
}

// Making an object and each DictGet hand out a claim on it, and DestroyObject gives back one
// claim. The document's slot goes when the last claim does, while the array itself lives on in the
// dictionary that holds it.
TEST_F(ZilObjects, ADirectObjectLivesUntilEveryHandOutIsGivenBack) {
  const ZilObj outer = zil::NewDict(doc_, false, 1);
  // Counted after outer was made, so the later comparison is about the array's slot alone.
  const std::size_t kept = DocumentOf(doc_, "test").directs().size();
  const ZilObj made = zil::NewArray(doc_, false, 0);
  zil::DictPut(outer, A("BBox"), made);
  zil::DestroyObject(made);  // the maker is done with it
  const ZilObj first = zil::DictGet(outer, A("BBox"));
  const ZilObj second = zil::DictGet(outer, A("BBox"));
  EXPECT_EQ(zil::CompareObjects(first, second), 0);
  zil::DestroyObject(first);  // one reader is done; the other's handle still works
  EXPECT_EQ(zil::ElementCount(second), 0);
  zil::DestroyObject(second);
  // The second reader gave back the last claim, so the handle is refused from here on even though
  // the dictionary still holds the array.
  ErrorOf([&] { zil::ElementCount(second); }, kErrBadParameter);
  EXPECT_EQ(DocumentOf(doc_, "test").directs().size(), kept);
  // The dictionary keeps the array; reading it again hands out a new handle.
  EXPECT_EQ(zil::ObjectType(zil::DictGet(outer, A("BBox"))), kZilArray);
}

TEST_F(ZilObjects, RealsKeepTheirTextWhetherInTheWordOrKept) {
  const std::size_t kept = DocumentOf(doc_, "test").directs().size();
  const ZilObj array = zil::NewArray(doc_, false, 4);
  const double values[] = {0.1, -12.5, 1e-7, 65535.99998};
  for (int i = 0; i < 4; ++i) zil::ArrayPut(array, i, zil::NewReal(doc_, false, values[i]));
  zil::ArrayPut(array, 4, zil::NewFixed(doc_, false, Fixed::FromDouble(0.00002)));
  // The comparison is exact, with no tolerance: a real must come back as the very double that was
  // stored, whether small like 1e-7 or with many digits like 65535.99998.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(zil::RealValue(zil::ArrayGet(array, i)), values[i]);
  // Only the array takes a slot: the numbers travel in their handles.
  EXPECT_EQ(DocumentOf(doc_, "test").directs().size(), kept + 1);
  const ZilObj copied = zil::NewArray(doc_, false, 5);
  // Each number is read out as a handle and stored again, so a loss in either direction would make
  // the two arrays differ.
  for (int i = 0; i < 5; ++i) zil::ArrayPut(copied, i, zil::ArrayGet(array, i));
  EXPECT_TRUE(zil::ObjectsEqual(copied, array));
  // A real read with other text (".50") keeps it, through a kept slot.
  QPDFObjectHandle padded = QPDFObjectHandle::newReal(".50");
  const ZilObj read = WrapObject(DocumentOf(doc_, "test"), padded);
  // Compares the text and not the number, since 0.5 would be right for ".5" too and would not show
  // that the trailing zero was lost.
  EXPECT_EQ(ResolveObject(read, "test").object.getRealValue(), ".50");
  EXPECT_EQ(zil::RealValue(read), 0.5);
}

// Arrays built in one call must match those built by single stores. The values include the awkward
// ones: a tiny number, a whole number too large for an integer, whole reals, zero and a fraction
// without an exact decimal form.
TEST_F(ZilObjects, NumberArraysMadeAtOnceEqualThoseMadeNumberByNumber) {
  const double reals[] = {0.1, -12.5, 1e-7, 65535.99998, 1e19, 12.0, 0};
  const Fixed fixeds[] = {Fixed::FromDouble(0.00002), Fixed::FromDouble(-1.5), Fixed::FromInt(7),
                          Fixed::FromDouble(1.0 / 3)};
  const ZilObj realsOneByOne = zil::NewArray(doc_, false, 0);
  for (int i = 0; i < static_cast<int>(std::size(reals)); ++i)
    zil::ArrayPut(realsOneByOne, i, zil::NewReal(doc_, false, reals[i]));
  const ZilObj fixedsOneByOne = zil::NewArray(doc_, false, 0);
  for (int i = 0; i < static_cast<int>(std::size(fixeds)); ++i)
    zil::ArrayPut(fixedsOneByOne, i, zil::NewFixed(doc_, false, fixeds[i]));
  // Gives the written form of the array itself. For an indirect object a plain unparse would give
  // only its reference, which could not be compared with the direct array.
  const auto text = [](ZilObj obj) { return ResolveObject(obj, "test").object.unparseResolved(); };
  for (const bool indirect : {false, true}) {
    SCOPED_TRACE(indirect ? "indirect" : "direct");
    const ZilObj realsAtOnce =
        zil::NewRealArray(doc_, indirect, reals, static_cast<std::int32_t>(std::size(reals)));
    const ZilObj fixedsAtOnce =
        zil::NewFixedArray(doc_, indirect, fixeds, static_cast<std::int32_t>(std::size(fixeds)));
    EXPECT_EQ(zil::IsIndirect(realsAtOnce), indirect);
    EXPECT_EQ(text(realsAtOnce), text(realsOneByOne));
    EXPECT_EQ(text(fixedsAtOnce), text(fixedsOneByOne));
    EXPECT_TRUE(zil::ObjectsEqual(realsAtOnce, realsOneByOne));
  }
  // A null pointer is fine as long as the count is 0; with a count of 2 it is refused below.
  EXPECT_EQ(zil::ElementCount(zil::NewRealArray(doc_, false, nullptr, 0)), 0);
  // The bad value comes second, so checking the first number alone would not be enough to refuse
  // the array.
  const double infinite[] = {1, std::numeric_limits<double>::infinity()};
  ErrorOf([&] { zil::NewRealArray(doc_, false, infinite, 2); }, kErrBadParameter);
  ErrorOf([&] { zil::NewRealArray(doc_, false, nullptr, 2); }, kErrBadParameter);
  ErrorOf([&] { zil::NewFixedArray(doc_, false, fixeds, -1); }, kErrBadParameter);
}

TEST_F(ZilObjects, LargeRealsAreWrittenAsRealsThatReadersReadBack) {
  struct Case {
    double value;
    const char* text;
  };
  // Beyond the integers readers take, a whole number gets its point.
  const Case cases[] = {{1e19, "10000000000000000000.0"},
                        {-1e19, "-10000000000000000000.0"},
                        {4294967296.0, "4294967296.0"},
                        {2147483647.0, "2147483647"},
                        {12.0, "12"},
                        {0.5, "0.5"},
                        // Too small for a handle's word: kept as an object, with the same text.
                        {1e-30, "0.000000000000000000000000000001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ZilObj real = zil::NewReal(doc_, false, c.value);
    const std::string text = ResolveObject(real, "test").object.unparse();
    EXPECT_EQ(text, c.text);
    // Read back by the library as the number it was.
    QPDFObjectHandle parsed = QPDFObjectHandle::parse(text);
    // Stops the test when the text is no number, because the numeric value read next would then
    // mean nothing.
    ASSERT_TRUE(parsed.isNumber());
    EXPECT_EQ(parsed.getNumericValue(), c.value);
    EXPECT_EQ(zil::RealValue(real), c.value);
  }
}

// Stands outside the fixture because closing the document is itself under test.
TEST(ZilDocuments, ObjectsOfAClosedDocumentAreRefused) {
  // Taken as a starting point instead of assuming zero, so documents that are open elsewhere do
  // not disturb the check.
  const std::size_t open = OpenLowLevelDocumentCount();
  const ZilDoc doc = zil::NewDoc(0);
  const ZilObj direct = zil::NewDict(doc, false, 0);
  const ZilObj indirect = zil::NewDict(doc, true, 0);
  const ZilObj number = zil::NewInteger(doc, false, 1);
  zil::CloseDoc(doc);
  EXPECT_EQ(OpenLowLevelDocumentCount(), open);
  // The integer is included on purpose: its value needs no slot in the document, yet its handle
  // must be refused like the others once the document is closed.
  for (const ZilObj obj : {direct, indirect, number}) {
    const std::string why = ErrorOf([&] { zil::ObjectType(obj); }, kErrBadParameter);
    EXPECT_NE(why.find("closed"), std::string::npos) << why;
  }
  ErrorOf([&] { zil::CloseDoc(doc); }, kErrBadParameter);
  // A handle kept past DestroyObject is refused, not mistaken for a newer one.
  const ZilDoc again = zil::NewDoc(0);
  const ZilObj gone = zil::NewDict(again, false, 0);
  zil::DestroyObject(gone);
  const ZilObj fresh = zil::NewDict(again, false, 0);
  // The new dictionary is made right after the slot was given up. The old handle must neither
  // compare equal to it nor reach its content.
  EXPECT_NE(zil::CompareObjects(gone, fresh), 0);
  ErrorOf([&] { zil::ElementCount(gone); }, kErrBadParameter);
  zil::CloseDoc(again);
}

}  // namespace
}  // namespace verdant
