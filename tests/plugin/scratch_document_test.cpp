// The scratch document on the live host: made once on request, closed first
// thing at unload, also after a failed init.
#include <gtest/gtest.h>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/module/module.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/notification_center.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_lifecycle.h"
#include "plugin/scratch_document.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

bool IsOpen(PDDoc doc) {
  return Guarded(false, [&] {
    gHost.pdModel->ZilDocOfDoc(doc);
    return true;
  });
}

/// Notes, in the term walk, whether the scratch document was still open.
class TermWatch final : public CModule {
 public:
  bool Term() override {
    termed = true;
    scratchOpenAtTerm = IsOpen(scratch);
    return true;
  }
  PDDoc scratch = nullptr;
  bool termed = false;
  bool scratchOpenAtTerm = true;
};

// Runs before the live host starts in this process: each load starts from
// no tables, and the host's quit closes what an earlier load opened.
TEST(ScratchDocument, IsClosedAtUnloadEvenWhenMadeAfterInitFailed) {
  verdant::testing::ServeAllHostTables();
  verdant::Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
  gHost = {};
  const std::size_t open = verdant::OpenModelDocumentCount();
  verdant::PluginLoader loader(&VerdPluginMain, verdant::testing::PluginTestBundle(),
                               "Vidadi (linked in)");
  {
    const verdant::testing::ScopedTableChange withdrawn("QSHFT");
    ASSERT_FALSE(loader.Load());
  }
  ASSERT_TRUE(NotInitialised());
  const PDDoc scratch = GetScratchDocument(true);
  ASSERT_NE(scratch, nullptr);
  EXPECT_EQ(verdant::OpenModelDocumentCount(), open + 1);

  EXPECT_TRUE(loader.Unload());
  EXPECT_FALSE(IsOpen(scratch));
  EXPECT_EQ(verdant::OpenModelDocumentCount(), open);
  EXPECT_EQ(GetScratchDocument(false), nullptr);
}

TEST(ScratchDocument, IsMadeOnceOnRequestAndClosedBeforeTheTermSequence) {
  TermWatch watch;  // made before the host starts, so the module Init walk takes it
  verdant::testing::LiveHostSession& host = verdant::testing::LiveHost();
  ASSERT_TRUE(watch.initialised());
  const std::size_t open = verdant::OpenModelDocumentCount();
  EXPECT_EQ(GetScratchDocument(false), nullptr);  // nothing is made unasked

  const PDDoc scratch = GetScratchDocument(true);
  ASSERT_NE(scratch, nullptr);
  EXPECT_EQ(GetScratchDocument(true), scratch);
  EXPECT_EQ(GetScratchDocument(false), scratch);
  EXPECT_EQ(verdant::OpenModelDocumentCount(), open + 1);
  EXPECT_EQ(gHost.pdModel->PageCount(scratch), 0);
  EXPECT_EQ(gHost.pdModel->FileOfDoc(scratch), nullptr);  // hidden: no file behind it
  watch.scratch = scratch;

  host.ShutDown();
  EXPECT_TRUE(watch.termed);
  EXPECT_FALSE(watch.scratchOpenAtTerm);
  EXPECT_EQ(verdant::OpenModelDocumentCount(), open);
  EXPECT_EQ(GetScratchDocument(false), nullptr);
}

}  // namespace
}  // namespace vidadi
