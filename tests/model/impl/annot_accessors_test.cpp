// Typed accessors of the annotation dictionary: defaults removed, the host
// told around each write, and the border, margin and date entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/model/impl/zil_text.h"
#include "tests/model/model_fixture.h"
#include "types/shapes/pd_square.h"

namespace vidadi::model_tests {
namespace {

/// The keys of notifications 40 and 41, as "will:BS" and "did:BS".
class ChangeNotices {
 public:
  ChangeNotices() {
    handler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnNotice));
    for (VerdNotification n : kNumbers)
      gHost.verdView->RegisterNotification(n, gHost.extension, handler_, this);
  }
  ~ChangeNotices() {
    for (VerdNotification n : kNumbers)
      gHost.verdView->UnregisterNotification(n, gHost.extension, handler_, this);
  }
  std::vector<std::string> lines;

 private:
  static constexpr VerdNotification kNumbers[] = {VerdNotification::kAnnotWillChange,
                                                  VerdNotification::kAnnotDidChange};
  static void OnNotice(const VerdNotice* notice, void* data) {
    auto* self = static_cast<ChangeNotices*>(data);
    const bool will = notice->number == VerdNotification::kAnnotWillChange;
    self->lines.push_back(std::string(will ? "will:" : "did:") + gHost.core->AtomText(notice->key));
  }
  VerdCallback handler_;
};

class AnnotAccessors : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    impl_ = std::make_unique<CPDSquare>(
        doc_, FixedRect{Fixed::FromInt(0), Fixed::FromInt(100), Fixed::FromInt(100), Fixed{}},
        A("Square"));
    dict_ = impl_->GetObject();
  }
  void TearDown() override {
    impl_.reset();
    ModelTest::TearDown();
  }
  std::unique_ptr<CPDSquare> impl_;
  ZilObj dict_{};
};

TEST_F(AnnotAccessors, AnUnchangedValueIsNoWriteAndTheDefaultRemovesTheEntry) {
  ChangeNotices notices;
  EXPECT_FALSE(impl_->SetIntKey(A("Q"), 0, 0));
  EXPECT_TRUE(notices.lines.empty());
  EXPECT_TRUE(impl_->SetIntKey(A("Q"), 2, 0));
  EXPECT_EQ(EntryText(dict_, "Q"), "2");
  EXPECT_TRUE(impl_->SetIntKey(A("Q"), 0, 0));
  EXPECT_EQ(EntryText(dict_, "Q"), "(none)");
  EXPECT_EQ(notices.lines, (std::vector<std::string>{"will:Q", "did:Q", "will:Q", "did:Q"}));
}

TEST_F(AnnotAccessors, TheStrokeColourHasNoDefault) {
  PutEntry(dict_, "C", "[1 0 0]");
  ColorValue none{};
  none.space = kColorNone;
  EXPECT_TRUE(impl_->SetStrokeColor(none));
  EXPECT_EQ(EntryText(dict_, "C"), "[]");
  EXPECT_FALSE(impl_->SetStrokeColor(none));
}

TEST_F(AnnotAccessors, BorderStylesAreReadFromEitherEntry) {
  struct Case {
    const char* key;
    const char* entry;
    const char* style;
    double width;
    std::vector<double> dash;
  };
  const Case cases[] = {
      {"Border", "[0 0 2 [3 2]]", "D", 2, {3}},
      {"Border", "[0 0 3]", "S", 3, {}},
      {"BS",
       "<< /S /D >>",
       "D",
       1,
       {3}},  // the default dash        {"BS", "<< /S /D /W 2 /D [4 1] >>", "D", 2, {4, 1}},
      {"BS", "<< /S /B >>", "B", 1, {}},
  };
  for (const Case& c : cases) {
    gHost.zil->DictRemove(dict_, A("BS"));
    gHost.zil->DictRemove(dict_, A("Border"));
    PutEntry(dict_, c.key, c.entry);
    BorderStyleRec border{};
    impl_->GetBorderStyle(border);
    EXPECT_STREQ(gHost.core->AtomText(border.style), c.style) << c.entry;
    EXPECT_EQ(border.width.ToDouble(), c.width) << c.entry;
    ASSERT_EQ(border.dashCount, static_cast<std::int32_t>(c.dash.size())) << c.entry;
    for (std::size_t i = 0; i < c.dash.size(); ++i) EXPECT_EQ(border.dash[i].ToDouble(), c.dash[i]);
  }
}

TEST_F(AnnotAccessors, BorderStylesAreWrittenWithoutTheirDefaults) {
  PutEntry(dict_, "BS", "<< /W 2 >>");
  PutEntry(dict_, "Border", "[0 0 2]");
  ChangeNotices notices;
  BorderStyleRec plain{};
  plain.style = A("S");
  plain.width = Fixed::FromInt(1);
  impl_->SetBorderStyle(&plain);
  EXPECT_EQ(EntryText(dict_, "BS"), "(none)");
  EXPECT_EQ(EntryText(dict_, "Border"), "(none)");
  EXPECT_EQ(notices.lines, (std::vector<std::string>{"will:BS", "did:BS"}));

  BorderStyleRec dashed = plain;
  dashed.style = A("D");
  dashed.dash[0] = Fixed::FromInt(3);
  dashed.dashCount = 1;
  impl_->SetBorderStyle(&dashed);
  EXPECT_EQ(EntryText(dict_, "BS"), "<< /S /D >>");
  dashed.dash[1] = Fixed::FromInt(2);
  dashed.dashCount = 2;
  dashed.width = Fixed::FromInt(2);
  impl_->SetBorderStyle(&dashed);
  EXPECT_EQ(EntryText(dict_, "BS"), "<< /D [3 2] /S /D /W 2 >>");
}

TEST_F(AnnotAccessors, TheBorderEffectDropsItsDefaults) {
  impl_->SetBorderEffect(BorderEffectRec{A("C"), Fixed::FromInt(2)});
  EXPECT_EQ(EntryText(dict_, "BE"), "<< /I 2 /S /C >>");
  impl_->SetBorderEffect(BorderEffectRec{A("S"), Fixed{}});
  EXPECT_EQ(EntryText(dict_, "BE"), "(none)");
}

TEST_F(AnnotAccessors, MarginsNarrowTheRectangle) {
  PutEntry(dict_, "RD", "[1 2 3 4]");
  DoubleRect inner{};
  impl_->GetRectAndRD(inner);
  EXPECT_EQ(inner.left, 1);
  EXPECT_EQ(inner.bottom, 2);
  EXPECT_EQ(inner.right, 97);
  EXPECT_EQ(inner.top, 96);

  DoubleRect outer{};
  outer.left = 0, outer.bottom = 0, outer.right = 100, outer.top = 100;
  DoubleRect within{};
  within.left = 10, within.bottom = 10, within.right = 90, within.top = 90;
  impl_->SetRect(within, &outer);
  EXPECT_EQ(EntryText(dict_, "RD"), "[10 10 10 10]");
  within.left = 0;
  impl_->SetRect(within, &outer);
  EXPECT_EQ(EntryText(dict_, "RD"), "(none)");
  EXPECT_EQ(EntryText(dict_, "Rect"), "[0 0 100 100]");
}

TEST_F(AnnotAccessors, RotationZeroRemovesTheEntry) {
  impl_->SetRotate(90);
  EXPECT_EQ(EntryText(dict_, "Rotate"), "90");
  impl_->SetRotate(0);
  EXPECT_EQ(EntryText(dict_, "Rotate"), "(none)");
}

TEST_F(AnnotAccessors, DatesAreStoredInThePdfForm) {
  DateTimeRec absent{};
  impl_->GetModDate(absent);
  EXPECT_EQ(absent.year, -1);
  // Writing back a date that was never there stores nothing.
  EXPECT_FALSE(impl_->SetModDate(&absent));
  EXPECT_EQ(EntryText(dict_, "M"), "(none)");
  DateTimeRec date{2026, 3, 4, 5, 6, 7, 0, 0, 2};
  EXPECT_TRUE(impl_->SetModDate(&date));
  EXPECT_FALSE(impl_->SetModDate(&date));
  EXPECT_EQ(EntryText(dict_, "M"), "(D:20260304050607+01'00')");
  DateTimeRec back{};
  impl_->GetModDate(back);
  EXPECT_EQ(back.year, 2026);
  EXPECT_EQ(back.second, 7);
  PutEntry(dict_, "M", "(yesterday)");
  impl_->GetModDate(back);
  EXPECT_EQ(back.year, -1);
  EXPECT_FALSE(impl_->SetModDate(&back));
  EXPECT_EQ(EntryText(dict_, "M"), "(yesterday)");
}

TEST_F(AnnotAccessors, IntentAndReferenceTypeFallBackToTheirDefaults) {
  EXPECT_EQ(impl_->GetIntent(), A("Square"));
  EXPECT_TRUE(impl_->SetIntent(A("SquareCloud")));
  EXPECT_EQ(EntryText(dict_, "IT"), "/SquareCloud");
  EXPECT_TRUE(impl_->SetIntent(kNullAtom));
  EXPECT_EQ(EntryText(dict_, "IT"), "(none)");
  PutEntry(dict_, "RT", "(Group)");  // a string where a name belongs
  EXPECT_EQ(impl_->GetRefType(), A("Group"));
  EXPECT_TRUE(impl_->SetRefType(A("R")));
  EXPECT_EQ(EntryText(dict_, "RT"), "(none)");
}

TEST_F(AnnotAccessors, TextsWithADefaultKeepAnEmptyValue) {
  const CTextStringPtr fallback(TextString::Create("Helv", kTextPDF));
  CTextStringPtr given(TextString::Create("Cour", kTextPDF));
  EXPECT_TRUE(impl_->SetTextKey(A("DS"), given.get(), fallback.get()));
  EXPECT_EQ(EntryText(dict_, "DS"), "(Cour)");
  EXPECT_TRUE(impl_->SetTextKey(A("DS"), nullptr, fallback.get()));  // empty, not the default
  EXPECT_EQ(EntryText(dict_, "DS"), "()");
  CTextStringPtr same(TextString::Create("Helv", kTextPDF));
  EXPECT_TRUE(impl_->SetTextKey(A("DS"), same.get(), fallback.get()));
  EXPECT_EQ(EntryText(dict_, "DS"), "(none)");
}

TEST_F(AnnotAccessors, QuaddingOutOfRangeBecomesLeft) {
  impl_->SetQuadding(2);
  EXPECT_EQ(impl_->GetQuadding(), 2);
  impl_->SetQuadding(-1);
  EXPECT_EQ(EntryText(dict_, "Q"), "(none)");
}

}  // namespace
}  // namespace vidadi::model_tests
