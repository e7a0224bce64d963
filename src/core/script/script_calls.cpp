#include "core/script/script_calls.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"

namespace vidadi {

QSHFTObject NewInternalEvent(QSHFTContext engine) {
  const QSHFTObject event = gHost.qshft->NewEvent(engine);
  const auto cabinet = static_cast<SXCabinet>(gHost.qshft->GetPrivateData(event, "Event"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("Internal"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Exec"));
  return event;
}

namespace {

constexpr const char* kLibraryDocMethods = "HostDocMethods";

/// A member of an object, held for the caller; null when it holds no object.
QSHFTObject MemberObject(QSHFTContext engine, QSHFTObject object, const char* name) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTValue key = qs.NewStringValue(engine, name);
  const QSHFTValue value = qs.NewValue(engine);
  const QSHFTObject member =
      qs.GetPropertyInto(object, key, value) ? qs.ValueAsObject(value) : nullptr;
  qs.ReleaseValue(value);
  qs.ReleaseValue(key);
  return member;
}

void MarkFromFile(QSHFTObject event) {
  const auto cabinet = static_cast<SXCabinet>(gHost.qshft->GetPrivateData(event, "Event"));
  gHost.sxExtra->CabinetPutInt(cabinet, kQSHFTEventFromFile, 1);
}

}  // namespace

// The library's table is frozen once the library has run; any other
// function was put there by a script since, perhaps the document's.
bool IsLibraryDocMethod(QSHFTContext engine, QSHFTObject docObject, const char* method) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTObject current = MemberObject(engine, docObject, method);
  const QSHFTObject table = MemberObject(engine, qs.GlobalObject(engine), kLibraryDocMethods);
  const QSHFTObject own = table != nullptr ? MemberObject(engine, table, method) : nullptr;
  const bool same = current != nullptr && current == own;
  for (const QSHFTObject held : {current, table, own})
    if (held != nullptr) qs.ReleaseObject(held);
  return same;
}

namespace {

bool CallUnderInternalEvent(QSHFTObject object, PDDoc doc, const char* method, QSHFTObject args,
                            QSHFTValue result, bool documentsOwn) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetEngine(object);
  const StQSEngine request(engine);
  // A hook on the document's object that a script replaced runs as that
  // document's script: whoever replaced it, it borrows nothing of the
  // program's call (a document could leave one for a trusted caller).
  if (!documentsOwn && doc != nullptr && object == qs.DocScriptObject(doc))
    documentsOwn = !IsLibraryDocMethod(engine, object, method);
  const QSHFTObject event = NewInternalEvent(engine);
  if (doc != nullptr) qs.SetEventDocObject(event, qs.DocScriptObject(doc));
  if (documentsOwn) {
    qs.IsolateEvent(event);
    // Once a comments file's script has run, a function a script left for
    // the program may be that file's: it gets no more than such a script.
    if (qs.FileScriptsRan()) MarkFromFile(event);
  }
  qs.PushEvent(event);
  bool answered = false;
  const std::int32_t error =
      CatchHostError([&] { answered = qs.CallMethod(object, method, args, result); });
  qs.PopEvent(event);
  Reraise(error);
  return answered;
}

}  // namespace

bool CallScriptMethodForDoc(QSHFTObject object, PDDoc doc, const char* method, QSHFTObject args,
                            QSHFTValue result) {
  return CallUnderInternalEvent(object, doc, method, args, result, false);
}

bool CallOwnDocumentScript(QSHFTObject object, PDDoc doc, const char* method, QSHFTObject args,
                           QSHFTValue result) {
  return CallUnderInternalEvent(object, doc, method, args, result, true);
}

bool CallScriptMethod(QSHFTObject object, const char* method, QSHFTObject args, QSHFTValue result) {
  return CallScriptMethodForDoc(object, nullptr, method, args, result);
}

namespace {

/// A new "App"/"Init" event of the engine: what the program itself runs.
QSHFTObject NewProgramEvent(QSHFTContext engine) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTObject event = qs.NewEvent(engine);
  const auto cabinet = static_cast<SXCabinet>(qs.GetPrivateData(event, "Event"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("App"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Init"));
  return event;
}

}  // namespace

bool CallProgramLibraryFunction(const char* name, QSHFTObject args, QSHFTValue result) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const StQSEngine request(engine);
  const QSHFTObject event = NewProgramEvent(engine);
  qs.PushEvent(event);
  bool answered = false;
  const std::int32_t error = CatchHostError(
      [&] { answered = qs.CallMethod(qs.GlobalObject(engine), name, args, result); });
  qs.PopEvent(event);
  Reraise(error);
  return answered;
}

bool CallProgramLibraryMethod(const char* library, const char* method, PDDoc doc, QSHFTObject args,
                              QSHFTValue result) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const StQSEngine request(engine);
  const QSHFTValue key = qs.NewStringValue(engine, library);
  const QSHFTValue held = qs.NewValue(engine);
  QSHFTObject object = nullptr;
  if (qs.GetPropertyInto(qs.GlobalObject(engine), key, held)) object = qs.ValueAsObject(held);
  qs.ReleaseValue(held);
  qs.ReleaseValue(key);
  if (object == nullptr) return false;
  const QSHFTObject event = NewProgramEvent(engine);
  if (doc != nullptr) qs.SetEventDocObject(event, qs.DocScriptObject(doc));
  qs.PushEvent(event);
  bool answered = false;
  const std::int32_t error =
      CatchHostError([&] { answered = qs.CallMethod(object, method, args, result); });
  qs.PopEvent(event);
  qs.ReleaseObject(object);
  Reraise(error);
  return answered;
}

}  // namespace vidadi
