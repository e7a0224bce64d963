// The built-in tool defaults and what is stored of the user's changes.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/defaults/tool_defaults.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

using ToolDefaults = ModelTest;

// RGB needs three components, so the fourth is passed as zero.
ColorValue RGB(double r, double g, double b) {
  ColorValue color{};
  SetColorValue(color, kColorRGB, Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b),
                Fixed{});
  return color;
}

// Works for reading and writing, because EntryByAtom adds what is missing. A mistyped section or
// key therefore yields an empty entry instead of an error, and tests for absence have to use
// HasEntryByAtom.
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
  // The typewriter states "no colour" explicitly, so the red stroke of the common section does not
  // show through.
  EXPECT_EQ(Entry(tree, "FreeText:FreeTextTypewriter", "strokeColor").AsColor().space, kColorNone);
  CAgg& rich = Entry(tree, "FreeText", "richDefaults");
  // The rich defaults are keyed by strings and not by atoms, hence EntryByName.
  EXPECT_EQ(rich.EntryByName("fontFamily").AsArray().size(), 2u);
  // A handled subtype's section is completed from the common one, an
  // intent's section is not.
  EXPECT_TRUE(tree.EntryByAtom(A("Square")).HasEntryByAtom(A("textSize")));
  EXPECT_FALSE(tree.EntryByAtom(A("Line:LineArrow")).HasEntryByAtom(A("textSize")));
}

// Looks up the effective user in the password database. Without an entry it returns an empty
// string, which the test rejects before comparing, so two empty names cannot pass as a match.
std::string LoginName() {
  const passwd* entry = getpwuid(geteuid());
  return entry != nullptr ? entry->pw_name : "";
}

TEST_F(ToolDefaults, NewCommentsAreSignedWithTheLoginName) {
  const std::string login = LoginName();
  ASSERT_FALSE(login.empty());
  CAgg defaults;
  factory_->GetDefaultProperties(A("Square"), kNullAtom, defaults);
  ASSERT_TRUE(defaults.HasEntryByAtom(A("author")));
  EXPECT_EQ(Bytes(defaults.EntryByAtom(A("author"))), login);

  // The second half checks that the author also arrives in a comment that is really created, not
  // just in the defaults handed out.
  CPDAnnot* made = Created(0);
  ASSERT_NE(made, nullptr);
  CAgg author;
  made->GetProperty(A("author"), author);
  EXPECT_EQ(Bytes(author), login);
}

TEST_F(ToolDefaults, AsianInterfacesTakeATextFontOfTheirLanguage) {
  // The German row is the control: a Latin locale keeps the built-in Helv. The two Chinese rows
  // show that the region matters and not the language alone.
  const struct {
    const char* locale;
    const char* font;
  } cases[] = {{"ja_JP.UTF-8", "KaGo"},
               {"zh_TW.UTF-8", "MHei"},
               {"zh_CN.UTF-8", "STSo"},
               {"ko_KR.UTF-8", "HyGo"},
               {"de_DE.UTF-8", "Helv"}};
  const char* old = std::getenv("LC_ALL");
  // The text is copied because setenv may invalidate the pointer that getenv returned. After the
  // loop the pointer itself is used only to tell whether the variable was set.
  const std::string kept = old != nullptr ? old : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // The tree is built anew for each row, so BuildToolDefaults has to look at the locale on every
    // call and must not keep the first answer.
    setenv("LC_ALL", c.locale, 1);
    CAgg tree;
    BuildToolDefaults(tree);
    EXPECT_EQ(Entry(tree, "Annot", "textFont").AsAtom(), A(c.font));
    EXPECT_EQ(Entry(tree, "Redact", "textFont").AsAtom(), A(c.font));
    // Only a Latin interface gives the typewriter its own font.
    const bool latin = std::string(c.font) == "Helv";
    EXPECT_EQ(tree.EntryByAtom(A("FreeText:FreeTextTypewriter")).HasEntryByAtom(A("textFont")),
              latin);
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow.
  // Unset and empty are different states, hence the two branches.
  if (old != nullptr)
    setenv("LC_ALL", kept.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

// New comments copy their kind's defaults as last merged: each way of changing the defaults must
// reach the next comment made.
TEST_F(ToolDefaults, ACommentMadeAfterTheDefaultsChangeTakesTheNewOnes) {
  // Creates a real comment on page 0 and reads its width, so the value has passed through the
  // defaults and the creation and does not come straight from the tree.
  const auto widthOfNew = [&] {
    CPDAnnot* made = Created(0);
    CAgg width;
    if (made != nullptr) made->GetProperty(A("width"), width);
    return width.AsDouble();
  };
  // The merged tree holds one section with one key, so the rest of the defaults stay as they are.
  const auto sectionWidth = [&](const char* section, double width) {
    CAgg sections;
    Entry(sections, section, "width") = CAgg(width);
    factory_->MergeDefaults(sections, false);
  };
  // The widths differ between the rows, so the second cannot pass on the 3 that the first left
  // behind.
  const struct {
    const char* way;
    double width;
    std::function<void(double)> change;
  } cases[] = {
      {"merged into the Square's section", 3, [&](double w) { sectionWidth("Square", w); }},
      {"set from a comment's properties", 5,
       [&](double w) {
         CAgg props = Dict("width", CAgg(w));
         factory_->SetDefaultProperties(A("Square"), kNullAtom, props);
       }},
  };
  for (const auto& c : cases) {
    // Without this comment the test could miss a stale copy: the defaults have to be taken once
    // before the change for an outdated copy to exist at all.
    widthOfNew();  // one made before the change, with what was merged then
    c.change(c.width);
    EXPECT_EQ(widthOfNew(), c.width) << c.way;
  }
}

TEST_F(ToolDefaults, OnlyTheDifferencesAndTheAuthorAreStored) {
  const ColorValue green = RGB(0, 1, 0);
  CAgg sections;
  Entry(sections, "Highlight", "strokeColor") = CAgg(green);
  factory_->MergeDefaults(sections, false);
  SaveToolDefaults();
  // Reads the stored preferences, not the factory's memory. The cabinet obtained here is destroyed
  // once its content is in the aggregate; if nothing is stored, the tree comes back empty.
  const auto storedTree = [] {
    CAgg back;
    SXCabinet stored = gHost.verdView->GetPrefCabinet("Vidadi", "Vidadi");
    if (stored == nullptr) return back;
    back.AssignAtomCabinet(stored);
    gHost.sxExtra->DestroyCabinet(stored);
    return back;
  };
  CAgg back = storedTree();
  // Two sections are expected: Highlight for its changed colour and Annot for the author. The
  // other built-in sections equal their defaults and are left out.
  EXPECT_EQ(back.AsAtomDict().size(), 2u);
  ASSERT_TRUE(back.HasEntryByAtom(A("Highlight")));
  EXPECT_EQ(back.EntryByAtom(A("Highlight")).AsAtomDict().size(), 1u);
  // The author is kept under the common section alone.
  ASSERT_TRUE(back.HasEntryByAtom(A("Annot")));
  EXPECT_EQ(back.EntryByAtom(A("Annot")).AsAtomDict().size(), 1u);
  EXPECT_EQ(Bytes(Entry(back, "Annot", "author")), LoginName());

  // Back to the built-in colour: only the author stays stored.
  Entry(sections, "Highlight", "strokeColor") = CAgg(RGB(1, 1, 0));
  // Yellow is what Highlight has by default, so the difference disappears. Saving must then drop
  // the whole section from the store; merely not writing it would leave the green behind.
  factory_->MergeDefaults(sections, false);
  SaveToolDefaults();
  back = storedTree();
  EXPECT_EQ(back.AsAtomDict().size(), 1u);
  EXPECT_TRUE(back.HasEntryByAtom(A("Annot")));
}

}  // namespace
}  // namespace vidadi::model_tests
