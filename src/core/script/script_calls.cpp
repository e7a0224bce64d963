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

bool CallScriptMethodForDoc(QSHFTObject object, PDDoc doc, const char* method, QSHFTObject args,
                            QSHFTValue result) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetEngine(object);
  const StQSEngine request(engine);
  const QSHFTObject event = NewInternalEvent(engine);
  if (doc != nullptr) qs.SetEventDocObject(event, qs.DocScriptObject(doc));
  qs.PushEvent(event);
  bool answered = false;
  const std::int32_t error =
      CatchHostError([&] { answered = qs.CallMethod(object, method, args, result); });
  qs.PopEvent(event);
  Reraise(error);
  return answered;
}

bool CallScriptMethod(QSHFTObject object, const char* method, QSHFTObject args, QSHFTValue result) {
  return CallScriptMethodForDoc(object, nullptr, method, args, result);
}

bool CallProgramLibraryFunction(const char* name, QSHFTObject args, QSHFTValue result) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const StQSEngine request(engine);
  const QSHFTObject event = qs.NewEvent(engine);
  const auto cabinet = static_cast<SXCabinet>(qs.GetPrivateData(event, "Event"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("App"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Init"));
  qs.PushEvent(event);
  bool answered = false;
  const std::int32_t error = CatchHostError(
      [&] { answered = qs.CallMethod(qs.GlobalObject(engine), name, args, result); });
  qs.PopEvent(event);
  Reraise(error);
  return answered;
}

}  // namespace vidadi
