// Script tool buttons seen from the host's toolbars: their texts and
// places, and enable and marked scripts that answer, throw or never end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/host/host_tables.h"
#include "core/script/script_calls.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "tests/script/script_test_engine.h"

namespace vidadi {
namespace {

class ToolButtonsTest : public ScriptTestEngine {
 protected:
  /// Runs the script as the console does, where buttons go on the
  /// application's toolbar.
  void AsConsole(const std::string& script) {
    const QSHFTObject event = qs().NewEvent(engine());
    const auto cabinet = static_cast<SXCabinet>(qs().GetPrivateData(event, "Event"));
    gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("Console"));
    gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Exec"));
    CQS::Val result(engine());
    EXPECT_TRUE(
        qs().RunScript(engine(), script.c_str(), "t.js", 1, event, nullptr, result.handle()))
        << script;
  }
  static const verdant::PluginToolButton* Button(const char* name) {
    return verdant::ToolbarRegistry::Instance().FindButton(gHost.core->InternAtom(name));
  }
};

TEST_F(ToolButtonsTest, ScriptsSayWhetherAButtonCanBePressedAndNoneHoldsTheWindow) {
  AsConsole(
      "app.addToolButton({ cName: 'tb1', cExec: '1', cEnable: 'true', cMarked: '1 == 1', "
      "cLabel: 'Label', cTooltext: 'Tip' });"
      "app.addToolButton({ cName: 'tb2', cExec: '1', cEnable: 'while (true) {}' });"
      "app.addToolButton({ cName: 'tb3', cExec: '1', cEnable: 'throw new Error(1)', "
      "cTooltext: 'Only a tip' });"
      "app.addToolButton({ cName: 'tb4', cExec: '1', nPos: 0 });");
  const verdant::PluginToolButton* first = Button("tb1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_TRUE(first->IsMarked());
  EXPECT_EQ(first->label, "Label");
  EXPECT_EQ(first->helpText, "Tip");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Button("tb2")->IsEnabled());  // stopped by the time limit
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(Button("tb3")->IsEnabled());
  EXPECT_EQ(Button("tb3")->label, "Only a tip");  // without icon and label the tip is its text
  EXPECT_FALSE(Button("tb4")->IsMarked());
  // nPos 0 put the last one first.
  ASSERT_NE(Button("tb4")->owner, nullptr);
  EXPECT_EQ(Button("tb4")->owner->name, "JSAppToolBar");
  EXPECT_EQ(Button("tb4")->owner->buttons.front(), Button("tb4"));
  AsConsole(
      "app.removeToolButton('tb1'); app.removeToolButton('tb2'); "
      "app.removeToolButton('tb3'); app.removeToolButton('tb4');");
  EXPECT_EQ(Button("tb1"), nullptr);
}

}  // namespace
}  // namespace vidadi
