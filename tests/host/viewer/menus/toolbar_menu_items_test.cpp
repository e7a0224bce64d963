// The menu items the viewer makes for plug-ins' toolbars and tool buttons:
// which toolbars get one, what choosing them does, and what an item whose
// button is gone answers.
#include <gtest/gtest.h>

#include <QImage>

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

HostMenuItem& Item(VerdMenuItem handle) { return HostMenuItem::FromHandle(handle, "test"); }

/// An item runs only from a menu: puts it into one.
struct InMenu {
  explicit InMenu(VerdMenuItem item) : menu(HostMenu::New("T", "Test:Menu", nullptr)) {
    menu->Insert(Item(item), 0);
    Item(item).Release();  // the menu holds it
  }
  ~InMenu() { menu->Release(); }
  HostMenuItem& item() const { return *menu->items().front(); }
  HostMenu* menu;
};

TEST(ToolbarMenuItems, OnlyAToolbarThatStandsAloneGetsAShowItem) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* first = registry.NewToolbar("ItemFirst", "");
  PluginToolbar* second = registry.NewToolbar("ItemSecond", "");
  PluginToolbar* flyout = registry.NewToolbar("ItemFlyout", "");
  PluginToolbar* joined = registry.NewJoinedToolbar("ItemJoined", "Comment", first, second);
  PluginToolButton* pen = registry.NewButton(InternAtom("ItemPen"), false);
  registry.AddButton(first, pen, kVerdToolbarAfter, nullptr);
  registry.SetFlyout(pen, flyout);
  const auto handle = [](PluginToolbar* toolbar) { return reinterpret_cast<VerdToolbar>(toolbar); };
  EXPECT_EQ(toolbar_items::ToolbarMenuItem(handle(first)), nullptr) << "a part";
  EXPECT_EQ(toolbar_items::ToolbarMenuItem(handle(flyout)), nullptr) << "a flyout";
  EXPECT_THROW(toolbar_items::ToolbarMenuItem(reinterpret_cast<VerdToolbar>(&registry)), HostError);

  const InMenu shown(toolbar_items::ToolbarMenuItem(handle(joined)));
  EXPECT_EQ(shown.item().look().title, "Comment Toolbar");
  EXPECT_EQ(shown.item().name(), "ShowToolbar:ItemJoined");
  EXPECT_TRUE(shown.item().IsMarked());
  ASSERT_TRUE(shown.item().Run());
  EXPECT_TRUE(joined->hidden);
  EXPECT_FALSE(shown.item().IsMarked());
  ASSERT_TRUE(shown.item().Run());
  EXPECT_FALSE(joined->hidden);
}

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
  EXPECT_EQ(
      toolbar_items::ToolButtonMenuItem(InternAtom("ButtonNowhere"), kVerdToolButtonItemCommand),
      nullptr);

  const InMenu made(
      toolbar_items::ToolButtonMenuItem(InternAtom("ButtonInner"), kVerdToolButtonItemCommand));
  EXPECT_EQ(made.item().look().title, "Inner");
  EXPECT_TRUE(made.item().IsEnabled());
  EXPECT_TRUE(made.item().Run());
  EXPECT_EQ(gRuns, 1) << "a button in a flyout is found too";
  gEnabled = false;
  EXPECT_FALSE(made.item().IsEnabled());
  EXPECT_FALSE(made.item().Run());
  gEnabled = true;
  registry.ReleaseButton(inner);
  EXPECT_FALSE(made.item().IsEnabled()) << "its button is gone";
  EXPECT_FALSE(made.item().IsVisible());
  EXPECT_FALSE(made.item().Run());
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
  EXPECT_THROW(toolbar_items::ToolButtonMenuItem(stamp->name, 7), HostError);

  HostMenu* drop = HostMenu::New("Stamps", "Test:DropMenu", nullptr);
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
  EXPECT_EQ(command.item().look().icon, icon);
  EXPECT_EQ(stamp->icon, picture) << "the toolbar shows the picture";

  stamp->dropMenu = nullptr;
  drop->Release();
  registry.ReleaseButton(stamp);
  ReleaseHostIcon(icon);
  ReleaseHostIcon(picture);
}

}  // namespace
}  // namespace verdant
