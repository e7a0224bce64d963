// Shadows of low-level objects on the live host: sharing, moving out of a
// closing document, and the private document's life.
#include <gtest/gtest.h>

#include "core/host/host_tables.h"
#include "core/objects/zil_obj_shadow_ref.h"
#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/notification_center.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "verd_files.h"

namespace vidadi {
namespace {

// Checks what a shadow reference hands back while its document is open, while it closes and after
// it has gone. The tests build or fetch objects through the host tables, wrap them in
// ZilObjShadowRef, and then look at the one shared ZilObjShadowCache through Existing(), which is
// null when there is no cache. An object whose document closes is copied into the cache's private
// document, and usage() counts such copies. That document is closed later by an idle pass, so
// tests that look for its end call IdlePass() first.
const ZilTable& Zil() { return *gHost.zil.table; }
const PDModelTable& PDModel() { return *gHost.pdModel.table; }
const VerdSupportTable& Support() { return *gHost.support.table; }
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// Runs an idle pass after every period has passed, each pass later than the last.
void IdlePass() {
  // The offset is static, so it keeps growing across the tests of one run: the first call runs ten
  // seconds ahead of now, the second twenty.
  static verdant::Ticks later = 0;
  later += 10 * kTicksPerSecond;
  verdant::RunPendingWork(verdant::NowTicks() + later);
}

class ZilObjShadows : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    // A cache left by an earlier test would upset the sizes and handler counts below, so the test
    // stops here.
    ASSERT_EQ(ZilObjShadowCache::Existing(), nullptr);
    handlersBefore_ = verdant::NotificationHandlerCount(VerdNotification::kDocWillClose);
    doc_ = PDModel().NewScratchDoc();
  }
  void TearDown() override {
    // A test that closes doc_ itself sets it to null, which keeps this from closing it a second
    // time.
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
    // Copying a reference adds a holder, not an entry: three references, yet size() stays 1 and
    // one handler is registered.
    ZilObjShadowRef third = first;
    ASSERT_NE(ZilObjShadowCache::Existing(), nullptr);
    EXPECT_EQ(ZilObjShadowCache::Existing()->size(), 1u);
    EXPECT_EQ(Zil().CompareObjects(second.GetObject(), dict), 0);  // identity kept
    EXPECT_EQ(verdant::NotificationHandlerCount(VerdNotification::kDocWillClose),
              handlersBefore_ + 1);
    // Dropping one of three leaves the shadow to first and second. The emptied reference still
    // answers with an object, of null type, rather than no handle.
    third = ZilObjShadowRef();
    EXPECT_TRUE(third.empty());
    EXPECT_EQ(Zil().ObjectType(third.GetObject()), kZilNull);
  }
  // No private document was needed here, so the cache and its handler go with the last reference,
  // without an idle pass.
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
  // The object has to be fetched from the reference again: dict belonged to the closed document,
  // and the copy has another handle.
  const ZilObj moved = held.GetObject();
  EXPECT_EQ(Zil().DocOfObject(moved), cache.privateDoc());
  EXPECT_EQ(Zil().NameValue(Zil().DictGet(moved, A("Subtype"))), A("Ink"));
  EXPECT_EQ(Zil().ObjectType(nothing.GetObject()), kZilNull);
  // Only the dictionary was copied; the null object has no content to carry over and does not
  // count.
  EXPECT_EQ(cache.usage(), 1);
  ZilObjShadowRef again(moved);  // the entry is keyed by the copy now
  // The two entries are the dictionary and the null object. Had the first kept its old key,
  // looking up the copy would have added a third.
  EXPECT_EQ(cache.size(), 2u);
}

std::string StreamText(ZilObj stream) {
  const SXStream data = Zil().OpenStream(stream, kZilStreamDecoded);
  std::string text(256, '\0');
  // ReadFile's count cuts the buffer to the bytes read; a stream longer than 256 bytes would come
  // back shortened.
  text.resize(Support().ReadFile(text.data(), 1, text.size(), data));
  Support().CloseStream(data);
  return text;
}

/// The flags of a file when a closing document's later handlers are told.
struct FlagWatch {
  SXFile file = nullptr;
  std::uint32_t flags = 0;
};

void OnLaterWillClose(const VerdNotice* /*notice*/, void* data) {
  auto& watch = *static_cast<FlagWatch*>(data);
  // With an empty mask the call changes no bit and only returns the flags as they stand.
  watch.flags = Support().SetFileFlags(watch.file, 0, 0);
}

TEST_F(ZilObjShadows, ObjectsReadFromAFileMoveOutOfItAndItsFlagsComeBack) {
  constexpr std::uint32_t kOthers = 0x0C;  // another caller's bits
  verdant::testing::SamplePdfs files;
  const PDDoc doc = verdant::OpenDocument(files.WithPages(1));
  FlagWatch watch{PDModel().FileOfDoc(doc)};
  ASSERT_NE(watch.file, nullptr);
  Support().SetFileFlags(watch.file, kOthers, kOthers);
  const PDPage page = PDModel().AcquirePage(doc, 0);
  const ZilObj annot = Zil().ArrayGet(Zil().DictGet(PDModel().PageObject(page), A("Annots")), 0);
  PDModel().ReleasePage(page);
  ZilObjShadowRef held(annot);
  ZilObjShadowRef rect(Zil().DictGet(annot, A("Rect")));  // direct, parsed from the file

  const VerdCallback later =
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnLaterWillClose));
  // One below the default priority puts this handler after the cache's own, so it sees the file
  // once the shadows have moved.
  gHost.verdView->RegisterNotificationPriority(VerdNotification::kDocWillClose, gHost.extension,
                                               later, &watch, kDefaultNotifyPriority - 1);
  PDModel().CloseDoc(doc);
  // The handler points at the local watch, so it must be unregistered before the test returns.
  gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension, later,
                                         &watch);
  // Exactly 0x0C: bits set for the move are off again, and the other caller's bits were not lost.
  EXPECT_EQ(watch.flags, kOthers);

  const ZilDoc shadowDoc = ZilObjShadowCache::Existing()->privateDoc();
  EXPECT_EQ(Zil().DocOfObject(held.GetObject()), shadowDoc);
  EXPECT_EQ(Zil().DocOfObject(rect.GetObject()), shadowDoc);
  EXPECT_EQ(Zil().ElementCount(rect.GetObject()), 4);
  const ZilObj appearance = Zil().DictGet(Zil().DictGet(held.GetObject(), A("AP")), A("N"));
  // The file is closed by now, so the stream's data must have been copied along with its
  // dictionary.
  EXPECT_EQ(StreamText(appearance), verdant::testing::SamplePdfs::kAppearanceData);
}

TEST_F(ZilObjShadows, TheIdlePassClosesThePrivateDocumentOnceUnused) {
  const std::size_t open = verdant::OpenLowLevelDocumentCount();
  const ZilDoc loose = Zil().NewDoc(0);  // no document-model document: copied at once
  const ZilObj array = Zil().NewArray(loose, false, 1);
  // Keeps the cache alive after held goes, so that Existing() can still be asked. Its own object
  // lives in the open doc_ and adds nothing to usage().
  ZilObjShadowRef keeper(Zil().NewDict(zil(), false, 0));
  {
    ZilObjShadowRef held(array);
    Zil().CloseDoc(loose);
    EXPECT_EQ(Zil().ObjectType(held.GetObject()), kZilArray);
    EXPECT_EQ(ZilObjShadowCache::Existing()->usage(), 1);
  }
  EXPECT_EQ(ZilObjShadowCache::Existing()->usage(), 0);
  // The loose document is closed and the private one opened, which leaves one more than at the
  // start.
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
  // Making an object in the document works only while it is open, which shows that the idle pass
  // spared it.
  EXPECT_EQ(Zil().ObjectType(Zil().NewDict(shadowDoc, false, 0)), kZilDict);
  ReleaseShadowDoc();
  IdlePass();
  EXPECT_EQ(ZilObjShadowCache::Existing()->privateDoc(), nullptr);
}

}  // namespace
}  // namespace vidadi
