/*
 * Records what kind of script is running as a small value, and later makes a call under an event
 * that carries the same marks. Current reads the engine and its current event; Call then takes the
 * own-document route, the ordinary internal call, or an internal event it relabels itself. The
 * record keeps flags and atoms but no handle to the event it was read from.
 */
#include "core/script/script_origin.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/script_calls.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

SXCabinet CabinetOf(QSHFTObject event) {
  return static_cast<SXCabinet>(QS().GetPrivateData(event, "Event"));
}

}  // namespace

ScriptOrigin ScriptOrigin::Current(QSHFTContext engine) {
  ScriptOrigin origin;
  origin.documentsOwn_ = QS().InOwnDocumentScript(engine);
  // The other fields can keep their defaults here, because Call tests this flag first and then
  // ignores them.
  if (origin.documentsOwn_) return origin;
  const SXAtom exec = gHost.core->InternAtom("Exec");
  const SXAtom kinds[][2] = {{gHost.core->InternAtom("Console"), exec},
                             {gHost.core->InternAtom("Batch"), exec},
                             {gHost.core->InternAtom("App"), gHost.core->InternAtom("Init")}};
  for (const auto& kind : kinds) {
    const SXAtom pairs[] = {kind[0], kind[1], kNullAtom, kNullAtom};
    if (!QS().IsContextKind(engine, pairs, true)) continue;
    origin.type_ = kind[0];
    origin.name_ = kind[1];
    break;
  }
  if (const QSHFTObject event = QS().CurrentEvent(engine)) {
    origin.trustedMaker_ = QS().GetPrivateData(event, kTrustedMakerKey) != nullptr;
    if (const SXCabinet cabinet = CabinetOf(event))
      origin.fromFile_ = gHost.sxExtra->CabinetGetInt(cabinet, kQSHFTEventFromFile, 0) != 0;
  }
  return origin;
}

bool ScriptOrigin::Call(QSHFTObject object, const char* method, QSHFTObject args,
                        QSHFTValue result) const {
  if (documentsOwn_) return CallOwnDocumentScript(object, nullptr, method, args, result);
  if (type_ == kNullAtom && !trustedMaker_ && !fromFile_)
    return CallScriptMethod(object, method, args, result);
  const QSHFTContext engine = QS().GetEngine(object);
  const StQSEngine request(engine);
  const QSHFTObject event = NewInternalEvent(engine);
  const SXCabinet cabinet = CabinetOf(event);
  // NewInternalEvent has already written Internal/Exec, so these puts replace it; with a null type
  // that label stays and just the flags are added.
  if (type_ != kNullAtom) {
    gHost.sxExtra->CabinetPutAtom(cabinet, "asType", type_);
    gHost.sxExtra->CabinetPutAtom(cabinet, "asName", name_);
  }
  if (fromFile_) gHost.sxExtra->CabinetPutInt(cabinet, kQSHFTEventFromFile, 1);
  if (trustedMaker_)
    QS().SetPrivateData(event, kTrustedMakerKey, const_cast<char*>(kTrustedMakerKey));
  QS().PushEvent(event);
  bool answered = false;
  // The host error is held back until PopEvent has run; raised directly, it would leave the event
  // pushed.
  const std::int32_t error =
      CatchHostError([&] { answered = QS().CallMethod(object, method, args, result); });
  QS().PopEvent(event);
  Reraise(error);
  return answered;
}

}  // namespace vidadi
