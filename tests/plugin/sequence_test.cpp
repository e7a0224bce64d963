// The init and unload sequences on the live host: every step runs once, in
// the tables' order, and unloading leaves none of the plug-in's objects.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/review/pd_offline_mgr.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/vx_mgr.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/prefs/preference_store.h"
#include "model/pd_annot_factory.h"
#include "plugin/init_sequence.h"
#include "plugin/mail_callbacks.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_lifecycle.h"
#include "plugin/tool_steps.h"
#include "review/collab/collab_mgr.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

/// The names of the kept tool buttons, in the order kept.
std::multiset<std::string> ButtonNames() {
  std::multiset<std::string> names;
  for (const auto& button : ShelvedToolButtons())
    names.insert(gHost.core->AtomText(button->GetName()));
  return names;
}

std::vector<std::string_view> Names(std::span<const SequenceStep> steps) {
  std::vector<std::string_view> names;
  for (const SequenceStep& step : steps) names.emplace_back(step.name);
  return names;
}

/// A load of its own, from no tables; the host's quit closes what an
/// earlier load in this process opened.
verdant::PluginLoader FreshLoader() {
  verdant::testing::ServeAllHostTables();
  verdant::Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
  gHost = {};
  return verdant::PluginLoader(&VerdPluginMain, verdant::testing::PluginTestBundle(),
                               "Vidadi (linked in)");
}

// These load the plug-in themselves: they run before the live host starts
// in this process, or after it has shut down.
TEST(Sequences, AnInitThatFailsBeforeItsSequenceRunsNoStepAtUnload) {
  verdant::PluginLoader loader = FreshLoader();
  const std::vector<std::string_view> before = StepsRun();
  {
    const verdant::testing::ScopedTableChange withdrawn("QSHFT");
    ASSERT_FALSE(loader.Load());
  }
  EXPECT_TRUE(NotInitialised());
  EXPECT_TRUE(loader.Unload());
  EXPECT_EQ(StepsRun(), before);
  EXPECT_EQ(AnnotFactory(), nullptr);
}

TEST(Sequences, EveryStepRunsOnceInOrderAndUnloadingLeavesNothing) {
  const std::vector<std::string_view> init = Names(InitSteps());
  const std::vector<std::string_view> term = Names(TermSteps());
  // A name stands once in its table, so that the log shows which ran.
  EXPECT_EQ(std::set<std::string_view>(init.begin(), init.end()).size(), init.size());
  EXPECT_EQ(std::set<std::string_view>(term.begin(), term.end()).size(), term.size());
  EXPECT_EQ(init.back(), "InitAllModules");
  EXPECT_EQ(term.back(), "DestroyAnnotFactory");

  // The unload writes the preferences: to a file of this test's own.
  const std::filesystem::path prefs =
      verdant::testing::ProcessTempFolder("vidadi-sequence-prefs-") / "prefs.txt";
  verdant::UsePreferenceFile(prefs);
  verdant::PluginLoader loader = FreshLoader();
  ASSERT_TRUE(loader.Load()) << loader.failure();
  EXPECT_FALSE(NotInitialised());
  EXPECT_EQ(StepsRun(), init);
  ASSERT_NE(AnnotFactory(), nullptr);
  ASSERT_NE(CVXCollabMgr::Get(), nullptr);
  EXPECT_FALSE(ShelvedToolButtons().empty());

  verdant::Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
  EXPECT_TRUE(loader.Unload());
  std::vector<std::string_view> both = init;
  both.insert(both.end(), term.begin(), term.end());
  EXPECT_EQ(StepsRun(), both);
  // Each term step took what its init step made; none came back after.
  EXPECT_TRUE(ShelvedToolButtons().empty());
  EXPECT_EQ(AnnotFactory(), nullptr);
  EXPECT_EQ(CVXCollabMgr::Get(), nullptr);
  EXPECT_EQ(CVXMgr::Existing(), nullptr);
  EXPECT_FALSE(CVXPrefMgr::HasInstance());
  std::filesystem::remove_all(prefs.parent_path());
}

TEST(Sequences, AToolsUnloadStepTakesItsOwnButtonsOnly) {
  verdant::testing::LiveHost();
  if (NotInitialised()) GTEST_SKIP() << "the live host has shut down earlier in this process";
  const struct {
    const char* tool;
    bool (*destroy)();
    bool (*create)();
    std::size_t buttons;
  } cases[] = {
      {"line", &steps::DestroyLineHandler, &steps::CreateLineHandler, 1},
      {"pencil and eraser", &steps::DestroyInkHandler, &steps::CreateInkHandler, 2},
      {"highlight", &steps::DestroyHighlightHandler, &steps::CreateHighlightHandler, 1},
      {"free text", &steps::DestroyFreeTextHandlers, &steps::CreateFreeTextHandlers, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    const std::multiset<std::string> before = ButtonNames();
    EXPECT_TRUE(c.destroy());
    const std::multiset<std::string> after = ButtonNames();
    EXPECT_EQ(after.size() + c.buttons, before.size());
    // Made again, the same buttons stand beside the others (and go at unload).
    EXPECT_TRUE(c.create());
    EXPECT_EQ(ButtonNames(), before);
  }
}

TEST(Sequences, TheMailCallbacksCountTheMailsInProgress) {
  verdant::testing::LiveHost();
  CPDOfflineMgr& offline = CPDOfflineMgr::Get();
  const std::int32_t before = offline.MailsInProgress();
  // No document is in a review workflow: every mail goes without a warning.
  EXPECT_TRUE(MailWillSend());
  EXPECT_TRUE(MailWillSend());
  EXPECT_EQ(offline.MailsInProgress(), before + 2);
  EXPECT_TRUE(MailDidSend());
  EXPECT_TRUE(MailDidSend());
  EXPECT_EQ(offline.MailsInProgress(), before);
  // The host serves "SendMail": the steps register and remove the callbacks.
  EXPECT_TRUE(IsPresent(gHost.sendMail));
  EXPECT_TRUE(RemoveMailCallbacks());
  EXPECT_TRUE(RegisterMailWillSend());
  EXPECT_TRUE(RegisterMailDidSend());
}

}  // namespace
}  // namespace vidadi
