/*
 * Attaches the native Collab members to two kinds of script object: an engine's global Collab, and
 * a Collab property on a Doc object. Both routes go through CollabObjectOf, which reuses an object
 * it finds, so a repeated call adds the members to the same object again. The Doc route also
 * carries the document pointer across, and the unload route drops the registered store factories.
 */
#include "review/scripting/collab_object.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/warnings/warning_channel.h"
#include "review/browser/browser_review_members.h"
#include "review/scripting/collab_members.h"

namespace vidadi {

namespace {

constexpr const char* kClass = "Collab";
constexpr const char* kProperty = "Collab";
constexpr const char* kDocKey = "PDDoc";

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The object under "Collab" of `owner`, made of class "Collab" when absent;
/// held for the caller.
QSHFTObject CollabObjectOf(QSHFTContext engine, QSHFTObject owner) {
  const QSHFTValue key = QS().NewStringValue(engine, kProperty);
  const QSHFTValue value = QS().NewValue(engine);
  QSHFTObject object = nullptr;
  if (QS().GetPropertyInto(owner, key, value)) object = QS().ValueAsObject(value);
  if (object == nullptr) {
    object = QS().NewObjectOfClass(engine, kClass);
    // The value wrapper is needed just for PutProperty and is released at once; the object
    // reference stays held, and both callers release it after adding their members.
    const QSHFTValue made = QS().NewObjectValue(engine, object);
    QS().PutProperty(owner, key, made);
    QS().ReleaseValue(made);
  }
  QS().ReleaseValue(value);
  QS().ReleaseValue(key);
  return object;
}

}  // namespace

bool AddCollabObject(QSHFTContext engine) {
  // An engine start hook answers false: the engine runs without the Collab object.
  return Guarded(false, WarnOnError("add the Collab object to a script engine", ""), [&] {
    ResetStoreFactories();
    const QSHFTObject collab = CollabObjectOf(engine, QS().GlobalObject(engine));
    AddCollabMembers(collab, kStoreMembers, kStoreMemberCount);
    AddCollabMembers(collab, kQueryMembers, kQueryMemberCount);
    AddCollabMembers(collab, kSettingsMembers, kSettingsMemberCount);
    AddCollabMembers(collab, kDocGlobalMembers, kDocGlobalMemberCount);
    AddCollabMembers(collab, kApprovalMembers, kApprovalMemberCount);
    AddCollabMembers(collab, kFolderMembers, kFolderMemberCount);
    AddCollabMembers(collab, kStreamMembers, kStreamMemberCount);
    AddCollabMembers(collab, kServerMembers, kServerMemberCount);
    AddCollabMembers(collab, kBrowserReviewMembers, kBrowserReviewMemberCount);
    QS().ReleaseObject(collab);
    return true;
  });
}

void AddDocCollabObject(QSHFTContext engine, QSHFTObject docObject) {
  // Declared first so that it spans every engine call below, up to the return.
  const StQSEngine request(engine);
  const QSHFTObject collab = CollabObjectOf(engine, docObject);
  // Copies the document pointer under the same key the Doc object uses, so both objects lead to
  // one PDDoc.
  QS().SetPrivateData(collab, kDocKey, QS().GetPrivateData(docObject, kDocKey));
  AddCollabMembers(collab, kDocMembers, kDocMemberCount);
  QS().ReleaseObject(collab);
}

bool ReleaseCollabObjects() {
  ForgetStoreFactories();
  return true;
}

}  // namespace vidadi
