// The comment sort order: the comparison of dictionaries and live comments,
// its labels, and listings sorted through the factory on the live host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "host/document/model/model_document.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/sort/date_order.h"
#include "model/sort/sort_labels.h"
#include "model/sort/vidad_iort_spec.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

CAgg Text(const char* text) {
  const CTextStringPtr record(TextString::Create(text, kTextPDF));
  return CAgg(record.get());
}

std::string Bytes(const TextString* text) {
  return std::string(text->bytes, static_cast<std::size_t>(text->length));
}

// Year and month are fixed, so dates made here differ in the day and hour alone. Tests set further
// fields on the result.
DateTimeRec Day(std::int16_t day, std::int16_t hour = 12) {
  DateTimeRec date;
  date.year = 2026;
  date.month = 3;
  date.day = day;
  date.hour = hour;
  return date;
}

// A box of 20 by 20 given by its upper left corner. The y axis points up, so the bottom is top -
// 20.
FixedRect Rect(int left, int top) {
  return FixedRect{Fixed::FromInt(left), Fixed::FromInt(top), Fixed::FromInt(left + 20),
                   Fixed::FromInt(top - 20)};
}

/// The properties a comparison reads; an empty author or type is left out.
struct Entry {
  // Both sides of a case start from these same values, so a case names just the fields that should
  // decide it.
  std::int32_t page = 0;
  int left = 100;
  int top = 500;
  const char* author = "";
  std::int16_t day = 1;
  const char* type = "Square";
  const char* name = "";
  std::int32_t seqNum = 0;
};

// Author and name are left out when empty, which lets a case test a missing entry. The type is
// written in any case, as are page, rect, date and sequence number.
CAgg PropsOf(const Entry& e) {
  CAgg props;
  props.EntryByAtom(A("page")) = CAgg(e.page);
  props.EntryByAtom(A("rect")) = CAgg(Rect(e.left, e.top));
  props.EntryByAtom(A("modDate")) = CAgg(Day(e.day));
  props.EntryByAtom(A("type")) = CAgg(A(e.type));
  props.EntryByAtom(A("seqNum")) = CAgg(e.seqNum);
  if (*e.author != '\0') props.EntryByAtom(A("author")) = Text(e.author);
  if (*e.name != '\0') props.EntryByAtom(A("name")) = Text(e.name);
  return props;
}

TEST(DateOrderTest, FirstDifferingFieldDecides) {
  struct Case {
    DateTimeRec a, b;
    // The signed difference of the deciding field, not just a sign: day 3 against day 5 gives 3 -
    // 5 = -2.
    std::int32_t expected;
  };
  DateTimeRec laterSecond = Day(5);
  laterSecond.second = 7;
  DateTimeRec otherZone = Day(5);
  otherZone.offset = 4;
  otherZone.dayOfWeek = 3;
  const Case cases[] = {
      {Day(5), Day(5), 0},
      {Day(5), otherZone, 0},       // weekday and zone play no part
      {Day(3), Day(5), -2},         // the difference of the field
      {Day(5, 20), Day(5, 8), 12},  // the hour decides when the day is equal
      {laterSecond, Day(5), 7},
      {Day(9, 1), Day(2, 23), 7},  // an earlier field outweighs a later one
  };
  // The last row traced: 9 - 2 = 7 is returned at the day, and the hours, 1 - 23 = -22, are not
  // looked at.
  for (const Case& c : cases) EXPECT_EQ(CompareVidadIortPositions(c.a, c.b), c.expected);
}

class SortOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    factory_ = AnnotFactory();
    ASSERT_NE(factory_, nullptr);
    // Three pages, so page indexes 0 to 2 are valid in the tests below.
    doc_ = verdant::OpenDocument(samples_.WithPages(3));
  }
  void TearDown() override {
    // SetUp can stop at its assertion before a document is open; TearDown still runs and finds a
    // null doc_.
    if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
  }

  CPDAnnot* Make(const Entry& e) {
    CAgg props = PropsOf(e);
    // The sequence number is read from a live comment, not given to it, so it is taken out of the
    // properties used to create one.
    props.RemoveEntryByAtom(A("seqNum"));
    return factory_->CreateAnnot(doc_, props, AnnotChange::kQuiet);
  }

  // Writes the Rotate key straight into the page's dictionary. The page is held by the scoped
  // object until the function returns, which covers every use of its dictionary.
  void RotatePage(std::int32_t page, std::int64_t degrees) {
    const ScopedPDPage held(gHost.pdModel->AcquirePage(doc_, page));
    const ZilObj dict = gHost.pdModel->PageObject(held.get());
    const ZilTable& zil = *gHost.zil.table;
    zil.DictPut(dict, A("Rotate"), zil.NewInteger(zil.DocOfObject(dict), false, degrees));
  }

  /// The authors of a listing, in order.
  static std::vector<std::string> Authors(const CPDAnnotFactory::AnnotList& list) {
    // Authors stand in for the comments themselves, so a test using this should give each comment
    // a different one.
    std::vector<std::string> authors;
    for (CPDAnnot* annot : list) {
      CAgg value;
      annot->GetProperty(A("author"), value);
      authors.push_back(Bytes(value.AsTextString()));
    }
    return authors;
  }

  CPDAnnotFactory* factory_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

TEST_F(SortOrderTest, DictionariesFollowTheKeyThenTheTieBreaks) {
  struct Case {
    const char* what;
    std::int32_t key;
    bool reverse;
    Entry a, b;
    // Two answers because the order is strict: one true and one false is a decision, while false
    // both ways means the two are equivalent.
    bool aFirst, bFirst;
  };
  // Keys are 1 page, 2 sequence, 3 author, 4 date, 5 type, and 6 page then name. The rows for key
  // 4 walk down the tie-breaks: lower page, higher top, further left, author, subtype. Reversing
  // flips the key alone: with key 1 reversed, page 2 precedes page 0, yet on one page top 600
  // still precedes 400. Date is newest first by nature, so reversed means oldest first. Key 2 goes
  // past position to the author, and key 6 stops after the names.
  const Case cases[] = {
      {"date: newest first", 4, false, {.day = 9}, {.day = 2}, true, false},
      {"date reversed: oldest first", 4, true, {.day = 9}, {.day = 2}, false, true},
      {"same date: lower page", 4, true, {.page = 2}, {.page = 1}, false, true},
      {"same date and page: higher", 4, false, {.top = 300}, {.top = 400}, false, true},
      {"same height: further left", 4, false, {.left = 50}, {.left = 80}, true, false},
      {"then author", 4, false, {.author = "Bo"}, {.author = "Al"}, false, true},
      {"then subtype", 4, false, {.type = "Square"}, {.type = "Circle"}, false, true},
      {"page reversed: highest first", 1, true, {.page = 2}, {.page = 0}, true, false},
      {"same page: tie-break not reversed", 1, true, {.top = 600}, {.top = 400}, true, false},
      {"page then name, reversed pages", 6, true, {.page = 0}, {.page = 1}, false, true},
      {"names ascend even reversed", 6, true, {.name = "b"}, {.name = "a"}, false, true},
      {"no tie-break after names",
       6,
       false,
       {.top = 900, .name = "x"},
       {.top = 100, .name = "x"},
       false,
       false},
      {"sequence ascending", 2, false, {.seqNum = 4}, {.seqNum = 3}, false, true},
      {"equal sequence skips position",
       2,
       false,
       {.top = 900, .author = "Bo"},
       {.top = 100, .author = "Al"},
       false,
       true},
      {"author reversed", 3, true, {.author = "Al"}, {.author = "Bo"}, false, true},
      {"type", 5, false, {.type = "Circle"}, {.type = "Square"}, true, false},
      {"key 0: newest date in the chain", 0, false, {.day = 2}, {.day = 3}, false, true},
      {"key 0: all equal is equivalent", 0, true, {}, {}, false, false},
      {"unknown key acts like 0", 42, false, {.page = 1}, {.page = 0}, false, true},
  };
  for (const Case& c : cases) {
    const VidadIortSpec spec(c.key, c.reverse);
    // Both dictionaries are built afresh for each row, since Precedes takes them as changeable and
    // can add empty entries to them.
    CAgg a = PropsOf(c.a);
    CAgg b = PropsOf(c.b);
    EXPECT_EQ(spec.Precedes(a, b), c.aFirst) << c.what;
    // The swapped call catches a comparison that answers true both ways, which would break a sort.
    EXPECT_EQ(spec.Precedes(b, a), c.bFirst) << c.what;
  }
}

TEST_F(SortOrderTest, MissingPropertiesCompareEmptyAndAreAdded) {
  CAgg bare;
  bare.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  // Without rect and type this side lacks entries too, but the author settles the order before
  // they could matter.
  CAgg authored = PropsOf({.author = "Al", .day = 0});
  authored.RemoveEntryByAtom(A("rect"));
  authored.RemoveEntryByAtom(A("type"));
  const VidadIortSpec byAuthor(3, false);
  EXPECT_TRUE(byAuthor.Precedes(bare, authored));  // the empty author first
  EXPECT_FALSE(byAuthor.Precedes(authored, bare));
  // Two dictionaries without the chain's properties are equivalent, and
  // every property read is left behind as an empty entry.
  CAgg other;
  // One side has page 0 and the other no page at all, yet neither precedes the other: a missing
  // page counts as 0.
  const VidadIortSpec chainOnly(0, false);
  EXPECT_FALSE(chainOnly.Precedes(bare, other));
  EXPECT_FALSE(chainOnly.Precedes(other, bare));
  // Callers see this side effect: a dictionary that has been compared holds the keys afterwards,
  // so HasEntryByAtom no longer tells whether a value was ever given.
  for (const char* key : {"page", "author", "rect", "modDate", "type"}) {
    EXPECT_TRUE(bare.HasEntryByAtom(A(key))) << key;
    EXPECT_TRUE(other.HasEntryByAtom(A(key))) << key;
  }
}

TEST_F(SortOrderTest, CommentsOnATurnedPageCompareTurnedBack) {
  // The page is turned before the comment is made, so the comment is created on a page that
  // already has its rotation.
  RotatePage(1, 90);
  CPDAnnot* annot = Make({.page = 1, .left = 100, .top = 300, .author = "Al"});
  ASSERT_NE(annot, nullptr);
  CAgg stored;
  annot->GetProperty(A("rect"), stored);
  // The rectangle is read back from the comment instead of being taken from the entry, so the
  // expected values rest on what is really stored.
  const FixedRect rect = stored.AsFixedRect();
  // Turned by -90 degrees the left edge becomes the top, negated; the
  // dictionaries' rectangles stand as given.
  const int turnedTop = -static_cast<int>(rect.left.ToDouble());
  CAgg above = PropsOf({.page = 1, .top = turnedTop + 1});
  CAgg below = PropsOf({.page = 1, .top = turnedTop - 1});
  // Guards the test itself: if the stored top were below both dictionary tops, a comparison
  // without any turning could give some of the same answers.
  ASSERT_LT(turnedTop + 1, rect.top.ToDouble());  // unturned, the comment would lead both
  const VidadIortSpec spec(0, false);
  // A live comment can stand on either side, and both argument orders have to agree.
  EXPECT_TRUE(spec.Precedes(above, *annot));
  EXPECT_FALSE(spec.Precedes(*annot, above));
  EXPECT_TRUE(spec.Precedes(*annot, below));
  EXPECT_FALSE(spec.Precedes(below, *annot));
}

TEST_F(SortOrderTest, FactoryListingsSortByKey) {
  // Created in the order Cy, Al, Bo, Di, which none of the expected lists has, so a listing left
  // unsorted fails every row.
  const Entry entries[] = {
      {.page = 2, .top = 500, .author = "Cy", .day = 4, .type = "Square"},
      {.page = 0, .top = 300, .author = "Al", .day = 9, .type = "Circle"},
      {.page = 1, .top = 500, .author = "Bo", .day = 1, .type = "Square"},
      {.page = 0, .top = 600, .author = "Di", .day = 6, .type = "Circle"},
  };
  for (const Entry& e : entries) ASSERT_NE(Make(e), nullptr) << e.author;
  struct Case {
    std::int32_t key;
    bool reverse;
    std::vector<std::string> authors;
  };
  // In the second row the pages run 2, 1, 0, but on page 0 Di at 600 still comes before Al at 300,
  // because position is a tie-break and is not reversed. With key 4 the days run 9, 6, 4, 1, and
  // reversed 1, 4, 6, 9.
  const Case cases[] = {
      {1, false, {"Di", "Al", "Bo", "Cy"}},  // page, then higher on the page
      {1, true, {"Cy", "Bo", "Di", "Al"}},
      {3, false, {"Al", "Bo", "Cy", "Di"}},
      {4, false, {"Al", "Di", "Cy", "Bo"}},  // newest first
      {4, true, {"Bo", "Cy", "Di", "Al"}},
      {5, false, {"Di", "Al", "Bo", "Cy"}},  // Circles, then Squares by page
  };
  for (const Case& c : cases) {
    CPDAnnotFactory::AnnotList listed;
    factory_->ListVidadi(doc_, listed, c.key, c.reverse, kFilterAll);
    EXPECT_EQ(Authors(listed), c.authors) << c.key << (c.reverse ? " reversed" : "");
  }
  CPDAnnotFactory::AnnotList onPage;
  // The page listing takes the same key but leaves out the other pages: of page 0's two comments,
  // Al of day 9 comes before Di of day 6.
  factory_->ListPageVidadi(doc_, 0, onPage, 4, false, kFilterAll);
  EXPECT_EQ(Authors(onPage), (std::vector<std::string>{"Al", "Di"}));
}

TEST_F(SortOrderTest, LabelsNameTheKeyAndDirection) {
  struct Case {
    std::int32_t key;
    bool reverse;
    const char* label;
  };
  // An unknown key such as 99 is labelled as document order, and the suffix for the direction is
  // added to it as to any other.
  const Case cases[] = {
      {4, true, "Sorted by Date (Reversed)"},
      {1, false, "Sorted by Page"},
      {2, false, "Sorted by Document Order"},
      {99, true, "Sorted by Document Order (Reversed)"},
  };
  for (const Case& c : cases) {
    // The text starts filled to show that the label replaces the old content and is not appended
    // to it.
    CTextStringPtr out("left over");
    GetVidadIortLabel(VidadIortSpec(c.key, c.reverse), out.get());
    EXPECT_EQ(Bytes(out.get()), c.label) << c.key;
  }

  SortKeyNameMap names;
  FillSortKeyNameMap(names);
  std::vector<std::pair<std::string, std::int32_t>> seen;
  for (const auto& [name, key] : names) seen.emplace_back(Bytes(name.get()), key);
  // The map iterates by name, not by key number, hence 3, 4, 1, 5. Keys 2 and 6 have no entry in
  // it, although the comparison understands them.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::int32_t>>{
                      {"Author", 3}, {"Date", 4}, {"Page", 1}, {"Type", 5}}));
}

}  // namespace
}  // namespace vidadi
