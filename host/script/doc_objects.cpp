/*
 * Keeps one script object for each open document that scripts have asked about, and a list of the
 * documents scripts opened. DocObjectFor makes an object on first use and protects it from garbage
 * collection; Forget undoes this when the document closes or its engine goes. The map from
 * document to object is the shared state, and the object's private data leads back to the
 * document.
 */
#include "host/script/doc_objects.h"

#include <algorithm>
#include <map>

#include "host/document/model/model_document.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/script/doc_comment_transfer.h"
#include "host/script/host_library.h"
#include "host/script/host_objects.h"
#include "host/script/js_private_api.h"
#include "host/script/object_handles.h"
#include "host/script/object_hooks.h"
#include "host/script/rich_alert_function.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_value.h"
#include "host/script/shared_members.h"

namespace verdant {

namespace {

constexpr const char* kDocClass = "Doc";
constexpr const char* kDocKey = "PDDoc";
constexpr std::int32_t kErrNoDocument = 14;  // the script error of a closed document

std::map<PDDoc, JSObjectRef>& DocObjects() {
  static auto* objects = new std::map<PDDoc, JSObjectRef>;  // outlives the engines
  return *objects;
}

std::vector<PDDoc>& ScriptOpened() {
  static auto* documents = new std::vector<PDDoc>;
  return *documents;
}

// The map entry goes first, so a nested call for the same document finds nothing and the exit
// hooks run once. The private data is cleared only after the hooks, which can therefore still
// reach the document. The object stays protected until the end.
void Forget(ScriptEngine& engine, PDDoc doc) {
  const auto found = DocObjects().find(doc);
  if (found == DocObjects().end()) return;
  const JSObjectRef object = found->second;
  DocObjects().erase(found);
  RunObjectExitHooks(engine, kDocClass, object);
  SetPrivate(engine, object, kDocKey, nullptr);
  JSValueUnprotect(engine.context(), object);
}

void OnDocWillClose(const VerdNotice* notice, void*) {
  // Done before the early return below, because a document a script opened may have no Doc object.
  // A closed document must not be handed out by TakeScriptOpenedDocuments.
  ScriptOpened().erase(std::remove(ScriptOpened().begin(), ScriptOpened().end(), notice->document),
                       ScriptOpened().end());
  if (DocObjects().count(notice->document) == 0) return;
  try {
    const StHostFrame frame;
    Forget(AppEngine(), notice->document);
  } catch (const HostError&) {
    // The document closes all the same; its Doc object has let it go.
  }
}

void WatchClosingDocuments() {
  // The static's initializer runs once, so later calls add no second handler.
  static const bool watching = [] {
    RegisterNotification(VerdNotification::kDocWillClose, nullptr,
                         WrapCallback(nullptr, ToVerdProc(&OnDocWillClose)), nullptr, 0);
    return true;
  }();
  (void)watching;
}

bool PageCount(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  ScriptEngine& owner = ScriptEngine::Of(engine, "pageCount");
  const PDDoc doc = DocumentOfObject(owner, ObjectOf(self));
  if (doc == nullptr) {
    ThrowNumberedError(owner, "pageCount", kErrNoDocument, "the document is closed");
    return false;
  }
  result->Set(JSValueMakeNumber(owner.context(), ModelDocumentOf(doc, "pageCount").PageCount()));
  return true;
}

}  // namespace

JSObjectRef DocObjectFor(PDDoc doc) {
  // Called for its check alone: it raises for a document that is not open before the map is
  // searched.
  ModelDocumentOf(doc, "QSHFT.DocScriptObject");
  if (const auto found = DocObjects().find(doc); found != DocObjects().end()) return found->second;
  WatchClosingDocuments();
  ScriptEngine& engine = AppEngine();
  const JSObjectRef object = NewHostObject(engine, kDocClass);
  // The map is no root for the garbage collector, so the object is protected before any further
  // engine call could collect it.
  JSValueProtect(engine.context(), object);
  SetPrivate(engine, object, kDocKey, doc);
  DefineGetter(engine, object, "pageCount", &PageCount, nullptr);
  InstallRichAlertFunction(engine, object);
  InstallCommentTransfer(engine, object);
  InstallHostDocMethods(engine, object);
  // Entered before the init hooks run, so a hook that asks for the same document gets this object
  // instead of making another.
  DocObjects().emplace(doc, object);
  RunObjectInitHooks(engine, kDocClass, object);
  LockDocMembers(engine, object);
  return object;
}

// The class name is tested first, so objects of other host classes give null, as does a Doc object
// whose document has gone.
PDDoc DocumentOfObject(ScriptEngine& engine, JSObjectRef object) {
  const HostObjectRecord* record = HostRecordOf(object);
  if (record == nullptr || record->className != kDocClass) return nullptr;
  return static_cast<PDDoc>(GetPrivate(engine, object, kDocKey));
}

void ForgetDocObjects(ScriptEngine& engine) {
  // Collected first, because Forget erases from the map and would upset a loop running over it.
  std::vector<PDDoc> mine;
  for (const auto& [doc, object] : DocObjects())
    if (JSObjectGetGlobalContext(object) == engine.context()) mine.push_back(doc);
  for (PDDoc doc : mine) Forget(engine, doc);
}

std::vector<PDDoc> TakeScriptOpenedDocuments() {
  std::vector<PDDoc> taken;
  // The swap empties the list, so each document is handed out once.
  taken.swap(ScriptOpened());
  return taken;
}

void NoteScriptOpenedDocument(PDDoc doc) { ScriptOpened().push_back(doc); }

}  // namespace verdant
