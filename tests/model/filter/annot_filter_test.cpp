// The annotation filter on real annotations: hooks, the built-in test per
// mode, replies and the rules of a document's settings.
#include <gtest/gtest.h>

#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/host_tables.h"
#include "model/filter/pd_annot_filter.h"
#include "tests/model/model_fixture.h"
#include "types/shapes/pd_square.h"

namespace vidadi::model_tests {
namespace {

class AnnotFilterTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    filter_ = AnnotFilter();
    ASSERT_NE(filter_, nullptr);
  }
  void TearDown() override {
    if (doc_ != nullptr) filter_->ResetDocFilter(doc_);
    ModelTest::TearDown();
  }
  void SetFlag(CPDAnnot* annot, const char* key, bool on) {
    annot->SetProperty(A(key), CAgg(on), AnnotChange::kQuiet);
  }
  CPDAnnotFilter* filter_ = nullptr;
};

struct FixedHook : CPDAnnotFilterHook {
  explicit FixedHook(std::int32_t decision) : answer(decision) {}
  std::int32_t DecideAnnot(std::uint32_t, CPDAnnot&) override { return answer; }
  std::int32_t answer;
};

struct ChangeCounter : CPDAnnotFilterObserver {
  void OnFilterChanged(std::uint32_t, PDDoc) override { ++changes; }
  int changes = 0;
};

TEST_F(AnnotFilterTest, HooksDecideFirstButEverythingPassesModeSeven) {
  CPDAnnot* annot = Created(0);
  ASSERT_NE(annot, nullptr);
  SetFlag(annot, "hidden", true);
  EXPECT_FALSE(filter_->Matches(kFilterDraw, *annot));
  FixedHook accept(kFilterAccept);
  filter_->AddHook(&accept);
  EXPECT_TRUE(filter_->Matches(kFilterDraw, *annot));
  filter_->RemoveHook(&accept);
  FixedHook refuse(kFilterRefuse);
  filter_->AddHook(&refuse);
  SetFlag(annot, "hidden", false);
  EXPECT_FALSE(filter_->Matches(kFilterDraw, *annot));
  EXPECT_TRUE(filter_->Matches(kFilterEverything, *annot));
  filter_->RemoveHook(&refuse);
}

TEST_F(AnnotFilterTest, TheBuiltInTestFollowsTheFlags) {
  CPDAnnot* annot = Created(0);
  ASSERT_NE(annot, nullptr);
  struct Case {
    bool hidden, noView, toggle, drawn;
  };
  const Case cases[] = {{false, false, false, true},
                        {false, true, false, false},
                        {false, true, true, true},
                        {true, true, true, false}};
  for (const Case& c : cases) {
    SetFlag(annot, "hidden", c.hidden);
    SetFlag(annot, "noView", c.noView);
    SetFlag(annot, "toggleNoView", c.toggle);
    EXPECT_EQ(filter_->Matches(kFilterDraw, *annot), c.drawn) << c.hidden << c.noView << c.toggle;
  }
  EXPECT_TRUE(filter_->Matches(kFilterPrint, *annot));
  SetFlag(annot, "print", false);
  EXPECT_FALSE(filter_->Matches(kFilterPrint, *annot));

  EXPECT_TRUE(filter_->Matches(kFilterEdit, *annot));
  SetFlag(annot, "readOnly", true);
  EXPECT_FALSE(filter_->Matches(kFilterEdit, *annot));
  EXPECT_FALSE(filter_->CanEditAll({annot}));
  EXPECT_TRUE(filter_->CanEditAll({}));
}

TEST_F(AnnotFilterTest, ARepliesIsJudgedByItsParentExceptForEditing) {
  CPDAnnot* parent = Created(0);
  CPDAnnot* reply = Created(0);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(reply, nullptr);
  CAgg name;
  parent->GetProperty(A("name"), name);
  reply->SetProperty(A("inReplyTo"), name, AnnotChange::kQuiet);
  EXPECT_TRUE(CPDAnnotFilter::IsReply(*reply));
  EXPECT_FALSE(filter_->Matches(kFilterDraw, *reply));  // not a group member
  EXPECT_TRUE(filter_->Matches(kFilterList, *reply));

  reply->SetProperty(A("refType"), CAgg(A("Group")), AnnotChange::kQuiet);
  EXPECT_TRUE(CPDAnnotFilter::IsGroupReply(*reply));
  EXPECT_FALSE(filter_->Matches(kFilterList, *reply));  // listed with its group
  EXPECT_TRUE(filter_->Matches(kFilterDraw, *reply));
  SetFlag(parent, "hidden", true);
  EXPECT_FALSE(filter_->Matches(kFilterDraw, *reply));  // its parent decides

  SetFlag(reply, "lock", true);
  EXPECT_TRUE(filter_->Matches(kFilterEdit, *parent));
  EXPECT_FALSE(filter_->Matches(kFilterEdit, *reply));  // no redirection
}

TEST_F(AnnotFilterTest, RepliesInACircleAreJudgedByThemselves) {
  CPDAnnot* a = Created(0);
  CPDAnnot* b = Created(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  CAgg nameA, nameB;
  a->GetProperty(A("name"), nameA);
  b->GetProperty(A("name"), nameB);
  a->SetProperty(A("inReplyTo"), nameB, AnnotChange::kQuiet);
  b->SetProperty(A("inReplyTo"), nameA, AnnotChange::kQuiet);
  ASSERT_TRUE(CPDAnnotFilter::IsReply(*a));
  ASSERT_TRUE(CPDAnnotFilter::IsReply(*b));
  EXPECT_TRUE(filter_->Matches(kFilterList, *a));    // ends instead of recursing for ever
  EXPECT_FALSE(filter_->Matches(kFilterPrint, *b));  // no group member
}

TEST_F(AnnotFilterTest, HidingAllKeepsWhatComesAfterTheDate) {
  CPDAnnot* old = Created(0);
  ASSERT_NE(old, nullptr);
  ChangeCounter counter;
  filter_->AddObserver(&counter);
  filter_->HideAll(doc_, nullptr);
  EXPECT_EQ(counter.changes, 5);
  EXPECT_TRUE(filter_->IsHidden(doc_));
  for (std::uint32_t mode = 0; mode < kRuledModeCount; ++mode)
    EXPECT_FALSE(filter_->Matches(mode, *old)) << mode;

  CAgg created;
  old->GetProperty(A("creationDate"), created);
  DateTimeRec date = created.AsDateTime();
  filter_->HideAll(doc_, &date);
  EXPECT_TRUE(filter_->Matches(kFilterDraw, *old));  // created at the date
  date.second = static_cast<std::int16_t>(date.second + 1);
  filter_->HideAll(doc_, &date);
  EXPECT_FALSE(filter_->Matches(kFilterDraw, *old));  // a second before it

  filter_->ResetDocFilter(doc_);
  EXPECT_FALSE(filter_->IsHidden(doc_));
  EXPECT_TRUE(filter_->Matches(kFilterDraw, *old));
  filter_->RemoveObserver(&counter);
}

TEST_F(AnnotFilterTest, SettingsFilterByClassAndAuthor) {
  CPDAnnot* annot = Created(0);
  ASSERT_NE(annot, nullptr);
  annot->SetProperty(A("author"), Text("Ann"), AnnotChange::kQuiet);

  CAgg settings;
  settings.EntryByAtom(A("Class")).EntryByAtom(A("Draw")) = CAgg(true);
  filter_->SetDocFilter(doc_, settings);
  EXPECT_TRUE(filter_->HasActiveFilter(doc_));
  EXPECT_TRUE(filter_->Matches(kFilterDraw, *annot));  // a Square draws
  settings.EntryByAtom(A("Class")) = CAgg();
  settings.EntryByAtom(A("Class")).EntryByAtom(A("Comment")) = CAgg(true);
  filter_->SetDocFilter(doc_, settings);
  EXPECT_FALSE(filter_->Matches(kFilterDraw, *annot));

  CAgg byAuthor;
  const CTextStringPtr ann(TextString::Create("Ann", kTextPDF));
  const CTextStringPtr bob(TextString::Create("Bob", kTextPDF));
  byAuthor.EntryByAtom(A("Author")).EntryByTextKey(ann.get()) = CAgg(true);
  filter_->SetDocFilter(doc_, byAuthor);
  EXPECT_TRUE(filter_->Matches(kFilterList, *annot));
  byAuthor.EntryByAtom(A("Author")) = CAgg();
  byAuthor.EntryByAtom(A("Author")).EntryByTextKey(bob.get()) = CAgg(true);
  filter_->SetDocFilter(doc_, byAuthor);
  EXPECT_FALSE(filter_->Matches(kFilterList, *annot));
  EXPECT_TRUE(filter_->Matches(kFilterEverything, *annot));
}

TEST_F(AnnotFilterTest, LeafRulesCompareTypesColoursAndDates) {
  CPDAnnot* annot = Created(0);
  ASSERT_NE(annot, nullptr);
  const auto matches = [&](FilterProperty property, FilterOperator op, CAgg value) {
    return CPDAnnotFilterMegaRule(property, op, value).Matches(*annot);
  };
  EXPECT_TRUE(matches(FilterProperty::kType, FilterOperator::kSimilar, CAgg(A("Circle"))));
  // Groups without any implementation count as one (the real ink is set aside).
  CPDAnnotImplFactory* realInk = factory_->UnregisterImplFactory(A("Ink"));
  EXPECT_TRUE(matches(FilterProperty::kType, FilterOperator::kSimilar, CAgg(A("Text"))));
  CPDSquareImplFactory inks;
  factory_->RegisterImplFactory(A("Ink"), &inks);
  EXPECT_FALSE(matches(FilterProperty::kType, FilterOperator::kSimilar, CAgg(A("Text"))));
  factory_->UnregisterImplFactory(A("Ink"));
  if (realInk != nullptr) factory_->RegisterImplFactory(A("Ink"), realInk);
  EXPECT_TRUE(matches(FilterProperty::kType, FilterOperator::kEqual, CAgg(A("Square"))));

  ColorValue color{};
  SetColorValue(color, kColorRGB, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
  annot->SetProperty(A("strokeColor"), CAgg(color), AnnotChange::kQuiet);
  EXPECT_TRUE(matches(FilterProperty::kStrokeColor, FilterOperator::kSimilar, CAgg(color)));
  ColorValue white{}, black{};
  SetColorValue(white, kColorGray, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
  SetColorValue(black, kColorGray, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  annot->SetProperty(A("strokeColor"), CAgg(white), AnnotChange::kQuiet);
  EXPECT_TRUE(matches(FilterProperty::kStrokeColor, FilterOperator::kDifferent, CAgg(black)));
  EXPECT_TRUE(matches(FilterProperty::kStrokeColor, FilterOperator::kGreater, CAgg(black)));

  CAgg modified;
  annot->GetProperty(A("modDate"), modified);
  DateTimeRec sixDays = modified.AsDateTime();
  sixDays.day = static_cast<std::int16_t>(sixDays.day > 10 ? sixDays.day - 6 : sixDays.day + 6);
  DateTimeRec eightDays = modified.AsDateTime();
  eightDays.day =
      static_cast<std::int16_t>(eightDays.day > 10 ? eightDays.day - 8 : eightDays.day + 8);
  EXPECT_TRUE(matches(FilterProperty::kModDateNear, FilterOperator::kSimilar, CAgg(sixDays)));
  EXPECT_FALSE(matches(FilterProperty::kModDateNear, FilterOperator::kSimilar, CAgg(eightDays)));
  EXPECT_FALSE(matches(FilterProperty::kModDate, FilterOperator::kSimilar, CAgg(sixDays)));

  // Combinators: an empty child matches, Not of nothing matches nothing.
  const CPDAnnotFilterRuleNot nothing;
  EXPECT_TRUE(CPDAnnotFilterRuleNot(&nothing).Matches(*annot));
  EXPECT_FALSE(nothing.Clone()->Matches(*annot));
  EXPECT_TRUE(CPDAnnotFilterRuleAnd(nullptr, nullptr).Matches(*annot));
  EXPECT_TRUE(CPDAnnotFilterRuleOr(&nothing, nullptr).Matches(*annot));
  EXPECT_FALSE(CPDAnnotFilterRuleOr(&nothing, &nothing).Matches(*annot));
}

}  // namespace
}  // namespace vidadi::model_tests
