// The host's model of plug-ins' toolbars: where buttons go, which toolbars
// a window shows, and what stale handles and missing windows answer.
#include <gtest/gtest.h>

#include "host/bars/toolbars/tool_choice.h"
#include "host/bars/toolbars/toolbar_ops.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {
namespace {

// The toolbar's shown buttons in order, as text, so that a failed comparison prints names and not
// atoms.
std::vector<std::string> Names(const PluginToolbar& toolbar) {
  std::vector<std::string> names;
  for (const PluginToolButton* button : toolbar.ShownButtons())
    names.push_back(AtomText(button->name));
  return names;
}

// Without a neighbour, After puts a button at the end and Before at the front. A goes in alone, B
// before it gives B A, and C after B gives B C A.
TEST(PluginToolbars, ButtonsGoBesideTheirNeighbourAndMoveWhenAddedAgain) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* bar = registry.NewToolbar("PlaceRow", "");
  const auto button = [&](const char* name) { return registry.NewButton(InternAtom(name), false); };
  PluginToolButton* a = button("PlaceA");
  PluginToolButton* b = button("PlaceB");
  PluginToolButton* c = button("PlaceC");
  registry.AddButton(bar, a, kVerdToolbarAfter, nullptr);
  registry.AddButton(bar, b, kVerdToolbarBefore, nullptr);
  registry.AddButton(bar, c, kVerdToolbarAfter, b);
  EXPECT_EQ(Names(*bar), (std::vector<std::string>{"PlaceB", "PlaceC", "PlaceA"}));
  // B is on the bar already, so it moves and is not there twice: B C A becomes C B A.
  registry.AddButton(bar, b, kVerdToolbarBefore, a);
  EXPECT_EQ(Names(*bar), (std::vector<std::string>{"PlaceC", "PlaceB", "PlaceA"}));
  // A released button leaves the toolbar that held it, with no separate call to remove it.
  registry.ReleaseButton(c);
  EXPECT_EQ(Names(*bar), (std::vector<std::string>{"PlaceB", "PlaceA"}));
}

TEST(PluginToolbars, WindowsShowJoinedToolbarsButNotTheirPartsOrFlyouts) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* first = registry.NewToolbar("ShowFirst", "");
  PluginToolbar* second = registry.NewToolbar("ShowSecond", "");
  PluginToolbar* flyout = registry.NewToolbar("ShowFlyout", "");
  PluginToolbar* joined = registry.NewJoinedToolbar("ShowJoined", "", first, second);
  // Asks the registry anew each time, because the answer changes as buttons and flyouts are added.
  const auto shown = [&](const PluginToolbar* toolbar) {
    const auto all = registry.ShownToolbars();
    return std::find(all.begin(), all.end(), toolbar) != all.end();
  };
  EXPECT_FALSE(shown(joined)) << "an empty toolbar takes no room";

  PluginToolButton* pen = registry.NewButton(InternAtom("ShowPen"), false);
  PluginToolButton* box = registry.NewButton(InternAtom("ShowBox"), false);
  // The button goes to a part, and the joined toolbar shows it: that alone gives the joined one
  // something to show.
  registry.AddButton(second, pen, kVerdToolbarAfter, nullptr);
  registry.AddButton(flyout, box, kVerdToolbarAfter, nullptr);
  registry.SetFlyout(pen, flyout);
  EXPECT_TRUE(shown(joined));
  EXPECT_FALSE(shown(second));
  EXPECT_FALSE(shown(flyout));
  EXPECT_EQ(Names(*joined), std::vector<std::string>{"ShowPen"});
  // A joined toolbar only mirrors its parts and takes no button of its own.
  EXPECT_THROW(registry.AddButton(joined, box, kVerdToolbarAfter, nullptr), HostError);
  // The first toolbar is already part of a joined one and the other is a flyout; joining them
  // raises.
  EXPECT_THROW(registry.NewJoinedToolbar("ShowAgain", "", first, flyout), HostError);
}

TEST(PluginToolbars, StaleHandlesAndMissingWindowsRaise) {
  const VerdToolButton released = toolbar_ops::NewToolButton(InternAtom("StaleButton"), false);
  toolbar_ops::ReleaseToolButton(released);
  EXPECT_THROW(toolbar_ops::SetToolButtonHelpText(released, "gone"), HostError);
  // A toolbar needs a name, though its title may be empty as in the tests above.
  EXPECT_THROW(toolbar_ops::NewToolbar("", "untitled"), HostError);
  // An unknown name is an ordinary answer, null, and raises nothing.
  EXPECT_EQ(toolbar_ops::GetToolbarByName("NeverMade"), nullptr);

  // The rest holds only while no window has set a chooser, so this is checked first.
  ASSERT_EQ(CurrentToolChooser(), nullptr);
  try {
    ChooseTool("Hand");
    FAIL() << "chose a tool without a window";
  } catch (const HostError& error) {
    EXPECT_NE(error.detail().find("there is no window"), std::string::npos);
  }
  EXPECT_EQ(toolbar_ops::PreviousToolType(), kNullAtom);
}

}  // namespace
}  // namespace verdant
