// The implementation base on real documents of the live host: placement on
// pages, the pop-up, distances and rotation.
#include <gtest/gtest.h>

#include <memory>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "host/document/objects/low_level_document.h"
#include "model/impl/pd_annot_impl.h"
#include "model/names/pd_annot_name_index.h"
#include "tests/model/impl/zil_text.h"
#include "tests/model/model_fixture.h"
#include "types/shapes/pd_square.h"

namespace vidadi::model_tests {
namespace {

class AnnotImpl : public ModelTest {
 protected:
  /// A new Square at (100, 100)-(150, 200), on no page.
  std::unique_ptr<CPDSquare> NewSquare() {
    return std::make_unique<CPDSquare>(doc_,
                                       FixedRect{Fixed::FromInt(100), Fixed::FromInt(200),
                                                 Fixed::FromInt(150), Fixed::FromInt(100)},
                                       A("Square"));
  }
  bool OnPage(std::int32_t page, PDAnnot annot) {
    const ScopedPDPage held(gHost.pdModel->AcquirePage(doc_, page));
    return gHost.pdModel->AnnotIndexOnPage(held.get(), annot) >= 0;
  }
  PDAnnot SampleHandle() {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
    return gHost.pdModel->PageAnnotAt(page.get(), 0);
  }
  void Place(CPDAnnotImpl& impl, std::int32_t page) {
    CAgg value(page);
    impl.SetProperties(&value, A("page"));
  }
};

TEST_F(AnnotImpl, EditsGiveBackTheObjectsTheyReplace) {
  std::unique_ptr<CPDSquare> square = NewSquare();
  Place(*square, 0);
  verdant::LowLevelDocument& low = verdant::DocumentOf(gHost.pdModel->ZilDocOfDoc(doc_), "test");
  const auto edit = [&](int step) {
    const double shift = step % 2;
    square->SetRect(DoubleRect{100 + shift, 100, 150, 200}, nullptr);
    ColorValue color{};
    SetColorValue(color, kColorRGB, Fixed::FromInt(step % 2), Fixed{}, Fixed{}, Fixed{});
    square->SetStrokeColor(color);
    const CTextStringPtr text(TextString::Create(step % 2 != 0 ? "odd" : "even", kTextPDF));
    square->SetContents(text.get());
    DoubleRect read{};
    square->GetRectAndRD(read);
    CTextStringPtr contents(TextString::Create(nullptr, kTextPDF));
    square->GetContents(contents.get());
  };
  edit(0);
  const std::size_t held = low.directs().size();
  // Each edit replaces the rectangle, the colour and the text: what they
  // replaced, and what reading them handed out, is let go.
  for (int step = 1; step <= 20; ++step) edit(step);
  EXPECT_EQ(low.directs().size(), held);
}

TEST_F(AnnotImpl, ANewAnnotationLiesOnNoPageUntilItsPageIsSet) {
  std::unique_ptr<CPDSquare> impl = NewSquare();
  const ZilObj dict = impl->GetObject();
  EXPECT_EQ(impl->GetPageIndex(-1), -1);
  EXPECT_EQ(EntryText(dict, "P"), "(none)");
  EXPECT_EQ(EntryText(dict, "F"), "4");  // printed
  EXPECT_EQ(EntryText(dict, "Rect"), "[100 100 150 200]");
  EXPECT_NE(EntryText(dict, "CreationDate").find("(D:"), std::string::npos);
  EXPECT_TRUE(impl->IsAppearanceDirty());

  Place(*impl, 1);
  EXPECT_EQ(impl->GetPageIndex(-1), 1);
  EXPECT_TRUE(OnPage(1, impl->GetAnnotHandle()));
  EXPECT_NE(EntryText(dict, "NM"), "(none)");
  CAgg closed(false);
  impl->SetProperties(&closed, A("popupOpen"));
  EXPECT_EQ(impl->GetPopup(false), nullptr) << "placing or keeping it closed makes no pop-up";
  EXPECT_EQ(EntryText(dict, "Popup"), "(none)");
  const PDAnnot popup = impl->GetPopup(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(OnPage(1, popup)) << "one made later lies on its page";
}

TEST_F(AnnotImpl, MovingTakesThePopupAlongAndRenamesOnAClash) {
  std::unique_ptr<CPDSquare> first = NewSquare();
  std::unique_ptr<CPDSquare> second = NewSquare();
  Place(*first, 1);
  Place(*second, 2);
  const std::string taken = EntryText(first->GetObject(), "NM");
  PutEntry(second->GetObject(), "NM", taken);
  const PDAnnot popup = second->GetPopup(true);

  Place(*second, 1);
  EXPECT_FALSE(OnPage(2, second->GetAnnotHandle()));
  EXPECT_FALSE(OnPage(2, popup));
  EXPECT_TRUE(OnPage(1, second->GetAnnotHandle()));
  EXPECT_TRUE(OnPage(1, popup));
  EXPECT_NE(EntryText(second->GetObject(), "NM"), taken);

  Place(*second, 7);  // past the last page: on no page at all
  EXPECT_FALSE(OnPage(1, second->GetAnnotHandle()));
  EXPECT_EQ(EntryText(second->GetObject(), "P"), "(none)");
}

TEST_F(AnnotImpl, WrappingNeverMovesAnAnnotation) {
  const PDAnnot handle = SampleHandle();
  gHost.zil->DictRemove(gHost.pdModel->AnnotObject(handle), A("P"));
  gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
  {
    CPDSquare kept(0, handle);
    EXPECT_TRUE(OnPage(0, handle));
    // Found on its page, and held in memory like its name: reading writes nothing.
    EXPECT_EQ(kept.GetPageIndex(kNoPageHint), 0);
    EXPECT_EQ(EntryText(kept.GetObject(), "P"), "(none)");
    // Named in memory only: looking at a comment leaves the file as it was.
    EXPECT_EQ(EntryText(kept.GetObject(), "NM"), "(none)");
    CTextStringPtr name(TextString::Create(nullptr, kTextPDF));
    EXPECT_TRUE(CPDAnnotNameIndex::CreateInstance().GetName(handle, name.get()));
    EXPECT_EQ(CPDAnnotNameIndex::CreateInstance().FindByName(doc_, 0, name.get()), handle);
    EXPECT_EQ(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, 0u);
  }
  // Without a page hint it stays where it lies, and its page is found all
  // the same; an edit writes it.
  gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
  CPDSquare unhinted(kNoPageHint, handle);
  EXPECT_TRUE(OnPage(0, handle));
  EXPECT_EQ(unhinted.GetPageIndex(kNoPageHint), 0);
  EXPECT_EQ(EntryText(unhinted.GetObject(), "P"), "(none)");
  EXPECT_EQ(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, 0u);
  unhinted.WriteHeldPage();
  EXPECT_NE(EntryText(unhinted.GetObject(), "P"), "(none)");
  // A hint naming another page does not move it either.
  const CPDSquare otherHint(1, handle);
  EXPECT_TRUE(OnPage(0, handle));
  EXPECT_FALSE(OnPage(1, handle));
}

TEST_F(AnnotImpl, SideNotesGoToTheEdgeOfThePageBox) {
  std::unique_ptr<CPDSquare> impl = NewSquare();
  Place(*impl, 0);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const ZilObj pageDict = gHost.pdModel->PageObject(page.get());
  PutEntry(pageDict, "MediaBox", "[50 40 650 840]");
  factory_->SetSideNotes(true);
  struct Case {
    const char* rotate;
    std::int32_t x;
    std::int32_t y;
  };
  // From the point (10, 20): each turn moves one coordinate to its edge.
  const Case cases[] = {{"0", 650, 20}, {"90", 10, 840}, {"180", 50, 20}, {"270", 10, 40}};
  for (const Case& c : cases) {
    PutEntry(pageDict, "Rotate", c.rotate);
    FixedPoint point{Fixed::FromInt(10), Fixed::FromInt(20)};
    impl->MovePointToPageEdge(point);
    EXPECT_EQ(point.x, Fixed::FromInt(c.x)) << c.rotate;
    EXPECT_EQ(point.y, Fixed::FromInt(c.y)) << c.rotate;
  }
  factory_->SetSideNotes(false);
}

TEST_F(AnnotImpl, AskingWhetherThePopupIsOpenMakesNoneAndOpeningItDoes) {
  std::unique_ptr<CPDSquare> impl = NewSquare();
  gHost.zil->DictRemove(impl->GetObject(), A("Popup"));
  EXPECT_FALSE(impl->IsPopupOpen());
  EXPECT_EQ(impl->GetPopup(false), nullptr);

  impl->SetPopupOpen(true);
  EXPECT_TRUE(impl->IsPopupOpen());
  const ZilObj popup = gHost.pdModel->AnnotObject(impl->GetPopup(false));
  // Anchored at the top right of the annotation, 180 wide and 120 high.
  EXPECT_EQ(EntryText(popup, "Rect"), "[150 80 330 200]");
  EXPECT_EQ(EntryText(popup, "Open"), "true");
  EXPECT_EQ(EntryText(popup, "F"), "28");
  EXPECT_EQ(EntryText(popup, "Subtype"), "/Popup");
}

TEST_F(AnnotImpl, DistanceIsZeroInsideAndOnTheBorder) {
  std::unique_ptr<CPDSquare> impl = NewSquare();
  struct Case {
    int x, y;
    double distance;
  };
  const Case cases[] = {{120, 150, 0}, {100, 100, 0},  {150, 170, 0},
                        {90, 150, 10}, {150, 230, 30}, {153, 96, 5}};
  for (const Case& c : cases) {
    // The base's measure; a Square refines it by its fill and margins.
    const Fixed d =
        impl->CPDAnnotImpl::DistanceToPoint(FixedPoint{Fixed::FromInt(c.x), Fixed::FromInt(c.y)});
    EXPECT_NEAR(d.ToDouble(), c.distance, 0.01) << c.x << "," << c.y;
  }
}

TEST_F(AnnotImpl, RotationTurnsTheRectangleAboutItsCentre) {
  std::unique_ptr<CPDSquare> impl = NewSquare();
  CAgg props;
  impl->ComputeRotation(
      FixedRect{Fixed::FromInt(0), Fixed::FromInt(40), Fixed::FromInt(100), Fixed::FromInt(0)}, 90,
      props);
  EXPECT_EQ(props.EntryByAtom(A("rotate")).AsInt(), 90);
  const FixedRect turned = props.EntryByAtom(A("rect")).AsFixedRect();
  EXPECT_EQ(turned.left, Fixed::FromInt(30));
  EXPECT_EQ(turned.right, Fixed::FromInt(70));
  EXPECT_EQ(turned.bottom, Fixed::FromInt(-30));
  EXPECT_EQ(turned.top, Fixed::FromInt(70));
}

TEST_F(AnnotImpl, LineEndingsThatDrawAShape) {
  for (const char* name : {"None", "Slash", "Butt", "ROpenArrow", "RClosedArrow"})
    EXPECT_FALSE(CPDAnnotImpl::IsDrawnLineEnding(A(name))) << name;
  for (const char* name : {"OpenArrow", "Circle", "Diamond"})
    EXPECT_TRUE(CPDAnnotImpl::IsDrawnLineEnding(A(name))) << name;
}

}  // namespace
}  // namespace vidadi::model_tests
