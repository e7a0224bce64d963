// The menu items the viewer makes for plug-ins' toolbars and tool buttons:
// which toolbars get one, what choosing them does, and what an item whose
// button is gone answers.
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/toolbar_menu_items.h"
#include "host/bars/toolbars/toolbar_ops.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/icons/host_icons.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {
namespace {

// Works on the toolbar registry and the item functions directly, with no window open. Each test
// makes toolbars and buttons, asks for the menu item that belongs to one of them, puts it into a
// small menu and then reads or runs it there. The registry is a single instance that outlives each
// test, so every test uses toolbar names of its own. Handles are the objects' own addresses cast
// to the handle type.
HostMenuItem& Item(VerdMenuItem handle) { return HostMenuItem::FromHandle(handle, "test"); }

/// An item runs only from a menu: puts it into one.
struct InMenu {
  // Takes over the caller's hold on the item, so the item must not be released again elsewhere.
  explicit InMenu(VerdMenuItem item) : menu(HostMenu::New("T", "Test:Menu", nullptr)) {
    menu->Insert(Item(item), 0);
    Item(item).Release();  // the menu holds it
  }
  ~InMenu() { menu->Release(); }
  // The menu has exactly one item, put in at position 0 by the constructor.
  HostMenuItem& item() const { return *menu->items().front(); }
  HostMenu* menu;
};

TEST(ToolbarMenuItems, OnlyAToolbarThatStandsAloneGetsAShowItem) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* first = registry.NewToolbar("ItemFirst", "");
  PluginToolbar* second = registry.NewToolbar("ItemSecond", "");
  PluginToolbar* flyout = registry.NewToolbar("ItemFlyout", "");
  // The two toolbars become parts of this one, which alone stands for them in the menu.
  PluginToolbar* joined = registry.NewJoinedToolbar("ItemJoined", "Comment", first, second);
  PluginToolButton* pen = registry.NewButton(InternAtom("ItemPen"), false);
  registry.AddButton(first, pen, kVerdToolbarAfter, nullptr);
  registry.SetFlyout(pen, flyout);
  const auto handle = [](PluginToolbar* toolbar) { return reinterpret_cast<VerdToolbar>(toolbar); };
  EXPECT_EQ(toolbar_items::ToolbarMenuItem(handle(first)), nullptr) << "a part";
  EXPECT_EQ(toolbar_items::ToolbarMenuItem(handle(flyout)), nullptr) << "a flyout";
  // The registry's address is not that of a toolbar, so this shows that a foreign handle is
  // refused with an error and not answered with null.
  EXPECT_THROW(toolbar_items::ToolbarMenuItem(reinterpret_cast<VerdToolbar>(&registry)), HostError);

  const InMenu shown(toolbar_items::ToolbarMenuItem(handle(joined)));
  // The title is the joined toolbar's own title followed by "Toolbar", and the name below is
  // "ShowToolbar:" followed by its name.
  EXPECT_EQ(shown.item().look().title, "Comment Toolbar");
  EXPECT_EQ(shown.item().name(), "ShowToolbar:ItemJoined");
  EXPECT_TRUE(shown.item().IsMarked());
  // Running the item flips the toolbar's hidden flag, and the mark is the opposite of that flag:
  // marked and shown, unmarked and hidden, then marked again.
  ASSERT_TRUE(shown.item().Run());
  EXPECT_TRUE(joined->hidden);
  EXPECT_FALSE(shown.item().IsMarked());
  ASSERT_TRUE(shown.item().Run());
  EXPECT_FALSE(joined->hidden);
}

// The procedures below are plain function pointers, made from lambdas that cannot capture, so what
// they count and answer is kept in globals.
int gRuns = 0;
bool gEnabled = true;

TEST(ToolbarMenuItems, AButtonsItemDoesWhatTheButtonDoesWhileTheButtonLives) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* row = registry.NewToolbar("ButtonRow", "");
  PluginToolbar* flyout = registry.NewToolbar("ButtonFlyout", "");
  PluginToolButton* head = registry.NewButton(InternAtom("ButtonHead"), false);
  PluginToolButton* inner = registry.NewButton(InternAtom("ButtonInner"), false);
  registry.AddButton(row, head, kVerdToolbarAfter, nullptr);
  registry.AddButton(flyout, inner, kVerdToolbarAfter, nullptr);
  registry.SetFlyout(head, flyout);
  inner->label = "Inner";
  inner->execute = {[](void*) { ++gRuns; }, nullptr};
  inner->enabled = {[](void*) { return gEnabled; }, nullptr};
  // A name that no button has gives null and not an error.
  EXPECT_EQ(
      toolbar_items::ToolButtonMenuItem(InternAtom("ButtonNowhere"), kVerdToolButtonItemCommand),
      nullptr);

  // The inner button is not in the row itself. It is reached through the flyout of the button that
  // is.
  const InMenu made(
      toolbar_items::ToolButtonMenuItem(InternAtom("ButtonInner"), kVerdToolButtonItemCommand));
  EXPECT_EQ(made.item().look().title, "Inner");
  EXPECT_TRUE(made.item().IsEnabled());
  EXPECT_TRUE(made.item().Run());
  EXPECT_EQ(gRuns, 1) << "a button in a flyout is found too";
  gEnabled = false;
  EXPECT_FALSE(made.item().IsEnabled());
  // Run asks the enable test itself and refuses, so a caller need not have asked first.
  EXPECT_FALSE(made.item().Run());
  gEnabled = true;
  // The item outlives its button on purpose: from here on it must answer without calling the
  // button's procedures.
  registry.ReleaseButton(inner);
  EXPECT_FALSE(made.item().IsEnabled()) << "its button is gone";
  EXPECT_FALSE(made.item().IsVisible());
  EXPECT_FALSE(made.item().Run());
  // Neither refused run reached the procedure, so the count is still that of the first run.
  EXPECT_EQ(gRuns, 1);
}

TEST(ToolbarMenuItems, AButtonsDropDownBecomesASubmenuAndAWidePictureLeavesItsIcon) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* row = registry.NewToolbar("DropRow", "");
  PluginToolButton* stamp = registry.NewButton(InternAtom("DropStamp"), false);
  registry.AddButton(row, stamp, kVerdToolbarAfter, nullptr);
  stamp->label = "Stamp";
  stamp->marked = {[](void*) { return false; }, nullptr};
  const auto handle = reinterpret_cast<VerdToolButton>(stamp);
  EXPECT_EQ(toolbar_items::ToolButtonMenuItem(stamp->name, kVerdToolButtonItemMenu), nullptr)
      << "no drop-down, no item";
  // A kind that is neither command nor menu is an error, even though the button exists.
  EXPECT_THROW(toolbar_items::ToolButtonMenuItem(stamp->name, 7), HostError);

  HostMenu* drop = HostMenu::New("Stamps", "Test:DropMenu", nullptr);
  // The button is given the bare handle, while the test keeps its hold on the menu.
  stamp->dropMenu = drop->handle();
  const InMenu menu(toolbar_items::ToolButtonMenuItem(stamp->name, kVerdToolButtonItemMenu));
  EXPECT_EQ(menu.item().look().title, "Stamps");
  EXPECT_EQ(menu.item().submenu(), drop) << "the button's own menu, not a copy";
  EXPECT_TRUE(menu.item().IsEnabled());

  // The tool's icon, then a wide picture of what it makes: the menu keeps the icon.
  const VerdIcon icon = MakeHostIcon(QImage(16, 16, QImage::Format_ARGB32));
  const VerdIcon picture = MakeHostIcon(QImage(96, 32, QImage::Format_ARGB32));
  toolbar_ops::SetToolButtonIcon(handle, icon);
  toolbar_ops::SetToolButtonIcon(handle, picture);
  const InMenu command(toolbar_items::ToolButtonMenuItem(stamp->name, kVerdToolButtonItemCommand));
  // The last square icon is kept apart from the one the toolbar shows, so the two may differ.
  EXPECT_EQ(command.item().look().icon, icon);
  EXPECT_EQ(stamp->icon, picture) << "the toolbar shows the picture";

  // The button must forget the menu before the test lets it go, or it would be left with a dead
  // handle.
  stamp->dropMenu = nullptr;
  drop->Release();
  registry.ReleaseButton(stamp);
  ReleaseHostIcon(icon);
  ReleaseHostIcon(picture);
}

TEST(ToolbarMenuItems, TheMenuShowsTheLastSquareIconGivenAndLiveWhenItIsAsked) {
  // Icons are measured when the menu asks; a table of what the button was
  // given, in order ('s' square, 'w' wide, 'r' square and released before the
  // menu asks), and which of them the menu shows (-1 none).
  const struct {
    // Positions count from 0. In "swsw" the squares stand at 0 and 2, so 2 is shown. In "sr" the
    // later square at 1 is dead, so the menu falls back to 0. The two long rows show that many
    // wide pictures do not push a square one out.
    const char* given;
    int shown;
  } cases[] = {{"w", -1},          {"sw", 0},           {"swsw", 2}, {"sr", 0},
               {"swwwwwwwwww", 0}, {"wwwwwwwwwws", 10}, {"r", -1}};
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* row = registry.NewToolbar("SquareRow", "");
  for (const auto& c : cases) {
    // Each round uses the same name again, which works because the button is released at the end
    // of the round before.
    PluginToolButton* button = registry.NewButton(InternAtom("SquareButton"), false);
    registry.AddButton(row, button, kVerdToolbarAfter, nullptr);
    button->label = "Stamp";
    const auto handle = reinterpret_cast<VerdToolButton>(button);
    std::vector<VerdIcon> icons;
    for (const char* kind = c.given; *kind != '\0'; ++kind) {
      icons.push_back(MakeHostIcon(*kind == 'w' ? QImage(96, 32, QImage::Format_ARGB32)
                                                : QImage(16, 16, QImage::Format_ARGB32)));
      toolbar_ops::SetToolButtonIcon(handle, icons.back());
    }
    // Released only after every icon was given, since the choice must depend on what is alive when
    // the menu asks, not when the icon was set.
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (c.given[i] == 'r') ReleaseHostIcon(icons[i]);
    if (c.given[icons.size() - 1] == 'r') button->icon = nullptr;  // it showed a released one
    const InMenu command(
        toolbar_items::ToolButtonMenuItem(button->name, kVerdToolButtonItemCommand));
    EXPECT_EQ(command.item().look().icon, c.shown < 0 ? nullptr : icons[c.shown]) << c.given;
    registry.ReleaseButton(button);
    // Icons marked 'r' were released before the menu asked and must not be released a second time.
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (c.given[i] != 'r') ReleaseHostIcon(icons[i]);
  }
}

}  // namespace
}  // namespace verdant
