// The built-in tool defaults and what is stored of the user's changes.
#include <gtest/gtest.h>

#include "agg_containers.h"
#include "host_tables.h"
#include "model_fixture.h"
#include "tool_defaults.h"

namespace vidadi::model_tests {
namespace {

using ToolDefaults = ModelTest;

ColorValue RGB(double r, double g, double b) {
  ColorValue color{};
  SetColorValue(color, kColorRGB, Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b),
                Fixed{});
  return color;
}

CAgg& Entry(CAgg& tree, const char* section, const char* key) {
  return tree.EntryByAtom(A(section)).EntryByAtom(A(key));
}

TEST_F(ToolDefaults, TheBuiltInTreeNamesEveryToolsStyle) {
  CAgg tree;
  BuildToolDefaults(tree);
  const ColorValue red = RGB(1, 0, 0);
  EXPECT_TRUE(ColorValuesEqual(&Entry(tree, "Annot", "strokeColor").AsColor(), &red));
  EXPECT_EQ(Entry(tree, "Annot", "type").AsAtom(), A("Square"));
  EXPECT_EQ(Entry(tree, "Annot", "textFont").AsAtom(), A("Helv"));
  EXPECT_EQ(Entry(tree, "Line:LineDimension", "leaderLength").AsDouble(), 10);
  EXPECT_EQ(Entry(tree, "Line:LineDimension", "arrowBegin").AsAtom(), A("ClosedArrow"));
  EXPECT_EQ(Entry(tree, "Line:LineDimension", "captionStyle").AsAtom(), A("Inline"));
  EXPECT_EQ(Entry(tree, "FreeText:FreeTextTypewriter", "textFont").AsAtom(), A("Cour"));
  EXPECT_EQ(Entry(tree, "FreeText:FreeTextTypewriter", "linespacing").AsDouble(), 16.25);
  EXPECT_EQ(Entry(tree, "FreeText:FreeTextTypewriter", "strokeColor").AsColor().space, kColorNone);
  CAgg& rich = Entry(tree, "FreeText", "richDefaults");
  EXPECT_EQ(rich.EntryByName("fontFamily").AsArray().size(), 2u);
  // A handled subtype's section is completed from the common one, an
  // intent's section is not.
  EXPECT_TRUE(tree.EntryByAtom(A("Square")).HasEntryByAtom(A("textSize")));
  EXPECT_FALSE(tree.EntryByAtom(A("Line:LineArrow")).HasEntryByAtom(A("textSize")));
}

TEST_F(ToolDefaults, OnlyTheDifferencesAreStored) {
  const ColorValue green = RGB(0, 1, 0);
  CAgg sections;
  Entry(sections, "Highlight", "strokeColor") = CAgg(green);
  factory_->MergeDefaults(sections, false);
  SaveToolDefaults();
  SXCabinet stored = gHost.verdView->GetPrefCabinet("Vidadi", "Vidadi");
  ASSERT_NE(stored, nullptr);
  CAgg back;
  back.AssignAtomCabinet(stored);
  gHost.sxExtra->DestroyCabinet(stored);
  EXPECT_EQ(back.AsAtomDict().size(), 1u);
  ASSERT_TRUE(back.HasEntryByAtom(A("Highlight")));
  EXPECT_EQ(back.EntryByAtom(A("Highlight")).AsAtomDict().size(), 1u);

  // Back to the built-in colour: nothing is stored any more.
  Entry(sections, "Highlight", "strokeColor") = CAgg(RGB(1, 1, 0));
  factory_->MergeDefaults(sections, false);
  SaveToolDefaults();
  EXPECT_EQ(gHost.verdView->GetPrefCabinet("Vidadi", "Vidadi"), nullptr);
}

}  // namespace
}  // namespace vidadi::model_tests
