// The default appearance accessors of comments: font, size and colours read
// from "DA" and written back in full when they change.
#include <gtest/gtest.h>

#include <memory>

#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/model/impl/zil_text.h"
#include "tests/model/model_fixture.h"
#include "types/shapes/pd_square.h"

namespace vidadi::model_tests {
namespace {

ColorValue Colour(std::uint8_t space, double c1, double c2 = 0, double c3 = 0) {
  ColorValue colour;
  SetColorValue(colour, space, Fixed::FromDouble(c1), Fixed::FromDouble(c2), Fixed::FromDouble(c3),
                Fixed{});
  return colour;
}

class DAAccessors : public ModelTest {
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
  std::unique_ptr<CPDAnnotImpl> impl_;
  ZilObj dict_;
};

TEST_F(DAAccessors, ReadTheDefaultsWithoutDA) {
  EXPECT_EQ(impl_->GetDAFont(), kNullAtom);
  EXPECT_EQ(impl_->GetDAFontSize(), Fixed::FromInt(12));
  ColorValue stroke = Colour(kColorRGB, 1), fill = Colour(kColorRGB, 1);
  impl_->GetDAColors(&stroke, &fill);
  const ColorValue black = Colour(kColorGray, 0);
  EXPECT_TRUE(ColorValuesEqual(&stroke, &black));
  EXPECT_TRUE(ColorValuesEqual(&fill, &black));
  PutEntry(dict_, "DA", "(0 0 1 rg /TiBo 9 Tf)");
  EXPECT_EQ(impl_->GetDAFont(), A("Times-Bold"));
  PutEntry(dict_, "DA", "(0 0 1 rg /MyFont 9 Tf)");
  EXPECT_EQ(impl_->GetDAFont(), A("MyFont"));
}

TEST_F(DAAccessors, SizesAreHeldWithinBounds) {
  const struct { double given, written; } cases[] = {{2, 4}, {200, 144}, {0, 0}, {10.5, 10.5}};
  for (const auto& c : cases) {
    PutEntry(dict_, "DA", "(/Helv 12 Tf)");
    impl_->ClearAppearanceDirty();
    impl_->SetDAFontSize(Fixed::FromDouble(c.given));
    EXPECT_EQ(impl_->GetDAFontSize(), Fixed::FromDouble(c.written)) << c.given;
    EXPECT_TRUE(impl_->IsAppearanceDirty());
  }
  impl_->ClearAppearanceDirty();
  impl_->SetDAFontSize(Fixed::FromDouble(10.5));  // unchanged
  EXPECT_FALSE(impl_->IsAppearanceDirty());
}

TEST_F(DAAccessors, ChangesRewriteDAInFull) {
  PutEntry(dict_, "DA", "(1 0 0 rg /Helv 10 Tf)");
  impl_->ClearAppearanceDirty();
  const ColorValue blue = Colour(kColorRGB, 0, 0, 1);
  impl_->SetDAColors(nullptr, &blue);
  EXPECT_EQ(EntryText(dict_, "DA"), "(0 G 0 0 1 rg 0 Tc 0 Tw 100 Tz 0 TL 0 Ts 0 Tr /Helv 10 Tf)");
  EXPECT_TRUE(impl_->IsAppearanceDirty());

  impl_->ClearAppearanceDirty();
  impl_->SetDAColors(nullptr, &blue);
  impl_->SetDAFont(kNullAtom);
  impl_->SetDAFont(A("Helvetica"));  // the same font as "Helv"
  EXPECT_FALSE(impl_->IsAppearanceDirty());

  impl_->SetDAFont(A("Courier-Bold"));
  ColorValue stroke, fill;
  impl_->GetDAColors(&stroke, &fill);
  EXPECT_TRUE(ColorValuesEqual(&fill, &blue));
  EXPECT_EQ(impl_->GetDAFont(), A("Courier-Bold"));
  EXPECT_NE(EntryText(dict_, "DA").find("/CoBo 10 Tf"), std::string::npos);
}

}  // namespace
}  // namespace vidadi::model_tests
