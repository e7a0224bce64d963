// The background pass over a real document of the live host: opened
// documents get a pass that idle time runs to its end, page by page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/annot_background_pass_mgr.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/event_loop.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

/// Page load brackets, as "begin:N" and "end:N".
struct PageLoads : CPDAnnotFactoryObserver {
  void OnPageLoadBegin(PDDoc, std::int32_t page) override {
    lines.push_back("begin:" + std::to_string(page));
  }
  void OnPageLoadEnd(PDDoc, std::int32_t page) override {
    lines.push_back("end:" + std::to_string(page));
  }
  std::vector<std::string> lines;
};

class BackgroundPass : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    factory_->AddObserver(&loads_);
    // Two more squares on page 2; page 1 has none.
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 2));
    const FixedRect rect{Fixed::FromInt(5), Fixed::FromInt(25), Fixed::FromInt(25),
                         Fixed::FromInt(5)};
    for (int i = 0; i < 2; ++i)
      gHost.pdModel->CreateAnnotOnPage(page.get(), A("Square"), &rect, kPDAnnotAppend);
  }
  void TearDown() override {
    factory_->RemoveObserver(&loads_);
    ModelTest::TearDown();
  }
  std::size_t Wrapped() {
    CPDAnnotFactory::AnnotList all;
    factory_->ListVidadi(doc_, all, 0, false, kFilterAll);
    return all.size();
  }

  PageLoads loads_;
};

TEST_F(BackgroundPass, AnOpenedDocumentIsWrappedInIdleTime) {
  CAnnotBackgroundPassMgr& mgr = *BackgroundPassMgr();
  ASSERT_NE(mgr.PassOf(doc_), nullptr);  // started when the document opened
  EXPECT_TRUE(IsBackgroundPassPending(doc_));
  EXPECT_TRUE(mgr.IdleProcRegistered());

  verdant::Ticks now = verdant::NowTicks();
  for (int slice = 0; slice < 100 && IsBackgroundPassPending(doc_); ++slice)
    verdant::RunPendingWork(now += 60);
  EXPECT_FALSE(IsBackgroundPassPending(doc_));
  EXPECT_EQ(Wrapped(), 3u);
  // Every page is bracketed, an empty one too.
  EXPECT_EQ(loads_.lines,
            (std::vector<std::string>{"begin:0", "end:0", "begin:1", "end:1", "begin:2", "end:2"}));

  CloseDocument();
  EXPECT_EQ(mgr.PassOf(doc_), nullptr);
}

TEST_F(BackgroundPass, AnUnreadableEntryIsSkippedAndThePassGoesOn) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 1));
  // Page 1's only entry is a number where an annotation belongs.
  const ZilObj pageDict = gHost.pdModel->PageObject(page.get());
  const ZilDoc zdoc = gHost.zil->DocOfObject(pageDict);
  const ZilObj annots = gHost.zil->NewArray(zdoc, false, 1);
  gHost.zil->ArrayPut(annots, 0, gHost.zil->NewInteger(zdoc, false, 7));
  gHost.zil->DictPut(pageDict, A("Annots"), annots);
  const auto said = [] {
    std::vector<Warning> found;
    for (const Warning& warning : RecentWarnings())
      if (warning.operation == "read a comment of the page") found.push_back(warning);
    return found;
  };
  const std::size_t before = said().size();
  FinishBackgroundPass(doc_);
  EXPECT_FALSE(IsBackgroundPassPending(doc_));
  EXPECT_EQ(Wrapped(), 3u);
  // The skipped entry is said once, with its document and why.
  const std::vector<Warning> after = said();
  ASSERT_EQ(after.size(), before + 1);
  EXPECT_EQ(after.back().subject, DocumentSubject(doc_));
  EXPECT_NE(after.back().subject, "a document without a file");
  EXPECT_FALSE(after.back().reason.empty());
  EXPECT_EQ(loads_.lines,
            (std::vector<std::string>{"begin:0", "end:0", "begin:1", "end:1", "begin:2", "end:2"}));
}

TEST_F(BackgroundPass, FinishingRunsToTheEndAndARestartLooksAgain) {
  FinishBackgroundPass(doc_);
  EXPECT_FALSE(IsBackgroundPassPending(doc_));
  EXPECT_EQ(Wrapped(), 3u);

  loads_.lines.clear();
  RestartBackgroundPass(doc_);
  EXPECT_TRUE(IsBackgroundPassPending(doc_));
  FinishBackgroundPass(doc_);
  EXPECT_EQ(loads_.lines.size(), 6u);
}

TEST_F(BackgroundPass, ADocumentWithoutAFileGetsNoPass) {
  const PDDoc scratch = gHost.pdModel->NewScratchDoc();
  FinishBackgroundPass(scratch);
  EXPECT_EQ(BackgroundPassMgr()->PassOf(scratch), nullptr);
  gHost.pdModel->CloseDoc(scratch);
}

TEST_F(BackgroundPass, ARewindMovesOnlyAPassThatReachedTheChange) {
  CAnnotBackgroundPass pass(doc_);
  pass.Rewind(2);  // not reached yet: nothing moves
  EXPECT_EQ(pass.page(), 0);
  pass.Step(false);
  ASSERT_EQ(pass.state(), CAnnotBackgroundPass::State::kDone);
  EXPECT_TRUE(pass.Rewind(2));  // a done pass past a change goes back to it
  EXPECT_TRUE(pass.IsRunning());
  EXPECT_EQ(pass.page(), 2);
}

}  // namespace
}  // namespace vidadi::model_tests
