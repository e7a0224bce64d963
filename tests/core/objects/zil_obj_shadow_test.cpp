// Shadows of low-level objects on the live host: sharing, moving out of a
// closing document, and the private document's life.
#include <gtest/gtest.h>

#include "event_loop.h"
#include "host_tables.h"
#include "live_host.h"
#include "low_level_document.h"
#include "model_document.h"
#include "notification_center.h"
#include "zil_obj_shadow_ref.h"

namespace vidadi {
namespace {

const ZilTable& Zil() { return *gHost.zil.table; }
const PDModelTable& PDModel() { return *gHost.pdModel.table; }
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// Runs an idle pass after every period has passed, each pass later than the last.
void IdlePass() {
  static verdant::Ticks later = 0;
  later += 10 * kTicksPerSecond;
  verdant::RunPendingWork(verdant::NowTicks() + later);
}

class ZilObjShadows : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    ASSERT_EQ(ZilObjShadowCache::Existing(), nullptr);
    handlersBefore_ = verdant::NotificationHandlerCount(VerdNotification::kDocWillClose);
    doc_ = PDModel().NewScratchDoc();
  }
  void TearDown() override {
    if (doc_ != nullptr) PDModel().CloseDoc(doc_);
    IdlePass();
  }
  ZilDoc zil() const { return PDModel().ZilDocOfDoc(doc_); }

  PDDoc doc_ = nullptr;
  std::size_t handlersBefore_ = 0;
};

TEST_F(ZilObjShadows, ReferencesShareOneShadowAndTheLastOneTakesTheCacheAway) {
  const ZilObj dict = Zil().NewDict(zil(), true, 0);
  {
    ZilObjShadowRef first(dict);
    ZilObjShadowRef second(dict);
    ZilObjShadowRef third = first;
    ASSERT_NE(ZilObjShadowCache::Existing(), nullptr);
    EXPECT_EQ(ZilObjShadowCache::Existing()->size(), 1u);
    EXPECT_EQ(Zil().CompareObjects(second.GetObject(), dict), 0);  // identity kept
    EXPECT_EQ(verdant::NotificationHandlerCount(VerdNotification::kDocWillClose),
              handlersBefore_ + 1);
    third = ZilObjShadowRef();
    EXPECT_TRUE(third.empty());
    EXPECT_EQ(Zil().ObjectType(third.GetObject()), kZilNull);
  }
  EXPECT_EQ(ZilObjShadowCache::Existing(), nullptr);
  EXPECT_EQ(verdant::NotificationHandlerCount(VerdNotification::kDocWillClose), handlersBefore_);
}

TEST_F(ZilObjShadows, ObjectsMoveToCopiesWhenTheirDocumentCloses) {
  const ZilObj dict = Zil().NewDict(zil(), true, 0);
  Zil().DictPut(dict, A("Subtype"), Zil().NewName(zil(), false, A("Ink")));
  const ZilObj null = Zil().NewNull();
  ZilObjShadowRef held(dict);
  ZilObjShadowRef nothing(null);
  ZilObjShadowCache& cache = *ZilObjShadowCache::Existing();
  EXPECT_EQ(cache.usage(), 0);  // neither is copied while the document is open

  PDModel().CloseDoc(doc_);
  doc_ = nullptr;
  const ZilObj moved = held.GetObject();
  EXPECT_EQ(Zil().DocOfObject(moved), cache.privateDoc());
  EXPECT_EQ(Zil().NameValue(Zil().DictGet(moved, A("Subtype"))), A("Ink"));
  EXPECT_EQ(Zil().ObjectType(nothing.GetObject()), kZilNull);
  EXPECT_EQ(cache.usage(), 1);
  ZilObjShadowRef again(moved);  // the entry is keyed by the copy now
  EXPECT_EQ(cache.size(), 2u);
}

TEST_F(ZilObjShadows, TheIdlePassClosesThePrivateDocumentOnceUnused) {
  const std::size_t open = verdant::OpenLowLevelDocumentCount();
  const ZilDoc loose = Zil().NewDoc(0);  // no document-model document: copied at once
  const ZilObj array = Zil().NewArray(loose, false, 1);
  ZilObjShadowRef keeper(Zil().NewDict(zil(), false, 0));
  {
    ZilObjShadowRef held(array);
    Zil().CloseDoc(loose);
    EXPECT_EQ(Zil().ObjectType(held.GetObject()), kZilArray);
    EXPECT_EQ(ZilObjShadowCache::Existing()->usage(), 1);
  }
  EXPECT_EQ(ZilObjShadowCache::Existing()->usage(), 0);
  EXPECT_EQ(verdant::OpenLowLevelDocumentCount(), open + 1);  // the private one
  IdlePass();
  EXPECT_EQ(ZilObjShadowCache::Existing()->privateDoc(), nullptr);
  EXPECT_EQ(verdant::OpenLowLevelDocumentCount(), open);
}

TEST_F(ZilObjShadows, APrivateDocumentUserKeepsItOpen) {
  const ZilDoc shadowDoc = AcquireShadowDoc();
  { ZilObjShadowRef held(Zil().NewDict(shadowDoc, true, 0)); }
  // The last shadow went, but a user remains: nothing is closed under it.
  ASSERT_NE(ZilObjShadowCache::Existing(), nullptr);
  IdlePass();
  EXPECT_EQ(Zil().ObjectType(Zil().NewDict(shadowDoc, false, 0)), kZilDict);
  ReleaseShadowDoc();
  IdlePass();
  EXPECT_EQ(ZilObjShadowCache::Existing()->privateDoc(), nullptr);
}

}  // namespace
}  // namespace vidadi
