// Building menus through the live host: where copies go, emptying nested
// submenus, command names, and the enable conditions without a document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/bars/menus/menu_model.h"
#include "tests/support/live_host.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/menu_item_ref.h"

namespace vidadi {
namespace {

// Checks how menus are filled, copied and emptied, how command names are put together and how
// enable flags are judged, all against the live host's own tables. Tests make menus with NewMenu,
// add items with Fill and read them back with Names, so the expectations are lists of item names
// in menu order. The fixture keeps a hold on the menus NewMenu makes, so the bare handles a test
// works with stay usable until it ends.
class MenuBuildersTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }

  const VerdViewTable& view() const { return *gHost.verdView.table; }

  VerdMenu NewMenu(const char* name) {
    menus_.push_back(std::make_unique<StMenuHold>(view().NewMenu(name, name, gHost.extension)));
    return menus_.back()->get();
  }

  /// Appends plain items by name.
  void Fill(VerdMenu menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // The test's own hold ends with each pass; from then on the item lives through the menu it
      // was added to.
      const StMenuItemHold item(
          view().NewMenuItem(name, name, nullptr, false, 0, 0, nullptr, gHost.extension));
      view().AddMenuItem(menu, item.get(), kVerdMenuEnd);
    }
  }

  std::vector<std::string> Names(VerdMenu menu) const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < view().MenuItemCount(menu); ++i) {
      const StMenuItemHold item(view().AcquireMenuItemByIndex(menu, i));
      names.push_back(verdant::HostMenuItem::FromHandle(item.get(), "test").name());
    }
    return names;
  }

  // The holds sit behind pointers, so when the vector grows only the pointers move and no hold is
  // copied or ended early.
  std::vector<std::unique_ptr<StMenuHold>> menus_;
};

TEST_F(MenuBuildersTest, CopiesGoInAtAPositionInOrderOrAtTheEnd) {
  const VerdMenu source = NewMenu("Test:Source");
  Fill(source, {"a", "b", "c"});
  const VerdMenu into = NewMenu("Test:Into");
  Fill(into, {"x", "y"});
  // Position 1 is the gap between x and y: the copies take places 1 to 3 and y moves from 1 to 4.
  // The result is the number of items copied.
  EXPECT_EQ(CopyMenuItems(into, source, 1), 3);
  EXPECT_EQ(Names(into), (std::vector<std::string>{"x", "a", "b", "c", "y"}));
  const VerdMenu appended = NewMenu("Test:Appended");
  Fill(appended, {"x"});
  EXPECT_EQ(CopyMenuItems(appended, source, kVerdMenuEnd), 3);
  EXPECT_EQ(Names(appended), (std::vector<std::string>{"x", "a", "b", "c"}));
  // The source keeps its own items; RebuildMenu replaces what was there.
  RebuildMenu(into, source);
  EXPECT_EQ(Names(into), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Names(source), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(MenuBuildersTest, EmptyingAMenuEmptiesEverySubmenuBelowIt) {
  const VerdMenu top = NewMenu("Test:Top");
  const VerdMenu middle = NewMenu("Test:Middle");
  const VerdMenu bottom = NewMenu("Test:Bottom");
  Fill(bottom, {"deep"});
  // Bottom goes under middle, then middle under top. Both parents also get a plain item after the
  // submenu, so emptying has to cope with the two kinds side by side.
  for (auto [menu, sub] : {std::pair{middle, bottom}, std::pair{top, middle}}) {
    AddMenuItem(menu, "Test:Sub", -1, {}, sub, kVerdMenuEnd, nullptr);
    Fill(menu, {"plain"});
  }
  // Only the top menu is passed. The fixture's holds keep the other two menus countable once the
  // items that led to them are gone.
  RemoveAllMenuItems(top);
  for (VerdMenu menu : {top, middle, bottom}) EXPECT_EQ(view().MenuItemCount(menu), 0);
}

TEST_F(MenuBuildersTest, SeparatorsAndTitlesComeFromTheStringTable) {
  const VerdMenu menu = NewMenu("Test:Titles");
  AddMenuItem(menu, "Test:Titled", IDS_OK, {}, nullptr, kVerdMenuEnd, nullptr);
  AddMenuItem(menu, "Test:Untitled", -1, {}, nullptr, kVerdMenuEnd, nullptr);
  // Put in last but at index 0, the separator pushes the titled item to 1 and the untitled one to
  // 2, which is why the checks below look at 0, 1 and the end.
  AddMenuSeparator(menu, 0);
  // A plain auto return type gives back a copy, so the look can still be read after ref has ended
  // with the call.
  const auto look = [&](std::int32_t index) {
    MenuItemRef ref(menu, index);
    return verdant::HostMenuItem::FromHandle(ref.Get(), "test").look();
  };
  EXPECT_EQ(look(0).name, "Vidadi:Separator");
  EXPECT_EQ(look(0).title, "-");
  EXPECT_EQ(look(1).title, "OK");
  EXPECT_EQ(look(kVerdMenuEnd).title, "");  // the last item
}

TEST_F(MenuBuildersTest, CommandNamesAreTheMenuNameAndTheItemName) {
  const VerdMenu menu = NewMenu("Vidadi:TopLevelMenuComments");
  // The buffer is both input and output: it brings the item's name and comes back with the joined
  // one. Here that takes 40 characters and the terminator, well within 64.
  char name[64] = "GoBackOnline";
  MakeCommandName(menu, name, sizeof name);
  EXPECT_STREQ(name, "Vidadi:TopLevelMenuComments:GoBackOnline");
  // An empty item name and a null menu are both refused with an error, which CatchHostError turns
  // into a code to compare.
  char empty[8] = "";
  EXPECT_EQ(CatchHostError([&] { MakeCommandName(menu, empty, sizeof empty); }), kErrBadParameter);
  char some[8] = "x";
  EXPECT_EQ(CatchHostError([&] { MakeCommandName(nullptr, some, sizeof some); }), kErrBadParameter);
}

TEST_F(MenuBuildersTest, ConditionsWithoutADocument) {
  ASSERT_EQ(gHost.verdView->GetActiveDoc(), nullptr);  // no window here
  struct Case {
    std::uint32_t flags;
    bool enabled;
  };
  // The pairs show which flag wins: kEnableAlways beats kEnableNever, and kTrueWithoutDocument
  // turns kCanChangeVidadi from false to true. No flags at all means enabled.
  for (const Case& c :
       {Case{0, true}, Case{kEnableAlways | kEnableNever, true}, Case{kEnableNever, false},
        Case{kNoCondition, true}, Case{kTrueWithoutDocument | kCanChangeVidadi, true},
        Case{kCanChangeVidadi, false}, Case{kNotExternalDoc, false},
        Case{kTrueWithoutDocument | kToolsShownWhereExternal, true}, Case{kNeedsDocument, false}})
    EXPECT_EQ(EvaluateEnableConditions(c.flags), c.enabled) << std::hex << c.flags;
}

TEST_F(MenuBuildersTest, TheCommentsMenuFollowsTheDocumentMenu) {
  const VerdMenubar bar = view().GetMenubar();
  const StMenuHold document(view().AcquireMenuByName(bar, "Document"));
  const StMenuHold comments(view().AcquireMenuByName(bar, "Vidadi:TopLevelMenuComments"));
  ASSERT_NE(comments.get(), nullptr);
  EXPECT_EQ(view().MenubarIndexOfMenu(bar, comments.get()),
            view().MenubarIndexOfMenu(bar, document.get()) + 1);
  MenuItemRef first(comments.get(), 0);
  // This is a reference to the held item, so first must stay in scope for as long as item is used.
  const auto& item = verdant::HostMenuItem::FromHandle(first.Get(), "test");
  EXPECT_EQ(item.name(), "Vidadi:AddComment");
  EXPECT_NE(item.look().icon, nullptr);
  EXPECT_FALSE(item.IsEnabled());  // no document to add a note to
}

}  // namespace
}  // namespace vidadi
