#include "core/script/qs_member_ref.h"

#include <utility>
#include <vector>

#include "core/host/host_tables.h"
#include "core/script/qs_guarded.h"

namespace vidadi {

namespace {

const QSHFTTable& Engine() { return *gHost.qshft.table; }

/// Enters the engine and makes an External/Exec event current for a call.
class StExternalEvent {
 public:
  explicit StExternalEvent(QSHFTContext engine) : engine_(engine) {
    QSGuarded([&] {
      Engine().EnterEngine(engine_);
      entered_ = true;
      event_ = Engine().NewEvent(engine_);
      const auto cabinet = static_cast<SXCabinet>(Engine().GetPrivateData(event_, "Event"));
      gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("External"));
      gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Exec"));
      Engine().PushEvent(event_);
      pushed_ = true;
    });
  }
  ~StExternalEvent() {
    if (pushed_) QSQuietly([&] { Engine().PopEvent(event_); });
    if (entered_) QSQuietly([&] { Engine().LeaveEngine(engine_); });
  }
  StExternalEvent(const StExternalEvent&) = delete;
  StExternalEvent& operator=(const StExternalEvent&) = delete;

 private:
  QSHFTContext engine_;
  QSHFTObject event_ = nullptr;
  bool entered_ = false;
  bool pushed_ = false;
};

}  // namespace

QSMemberRef::QSMemberRef(QSObjectRef engine, QSHeldObject object, CQS::Val name)
    : engine_(std::move(engine)), object_(std::move(object)), name_(std::move(name)) {}

void QSMemberRef::RaiseCaptured() const {
  QSEngineCapture& capture = *engine_.entry().capture;
  if (!capture.exception) return;
  const CQS::Val exception = std::move(*capture.exception);
  capture.Clear();
  exception.RaiseAsHostError();
}

CQS::Val QSMemberRef::Get() const {
  CQS::Val result(engine_.engine());
  engine_.entry().capture->Clear();
  const bool read = QSGuarded(
      [&] { return Engine().GetPropertyInto(object_.get(), name_.handle(), result.handle()); });
  RaiseCaptured();
  if (!read) RaiseQSError();
  return result;
}

void QSMemberRef::Set(const CQS::Val& value) const {
  engine_.entry().capture->Clear();
  const bool written = QSGuarded(
      [&] { return Engine().PutProperty(object_.get(), name_.handle(), value.handle()); });
  RaiseCaptured();
  if (!written) RaiseQSError();
}

CQS::Val QSMemberRef::Call(std::span<const CQS::Val> arguments, QSEventKind kind,
                           bool argumentsAsObject) const {
  const QSHFTContext engine = engine_.engine();
  CQS::Val result(engine);
  engine_.entry().capture->Clear();
  QSHeldObject list;
  if (!arguments.empty()) {
    if (argumentsAsObject) {
      list = arguments.front().GetObject();
    } else {
      std::vector<QSHFTValue> handles;
      for (const CQS::Val& argument : arguments) handles.push_back(argument.handle());
      list = QSHeldObject::Adopt(QSGuarded([&] {
        return Engine().NewArgumentList(engine, handles.data(),
                                        static_cast<std::int32_t>(handles.size()));
      }));
    }
  }
  const std::string name = name_.GetStdString();
  bool answered = false;
  {
    std::optional<StExternalEvent> event;
    if (kind == QSEventKind::kExternal) event.emplace(engine);
    answered = QSGuarded([&] {
      return Engine().CallMethod(object_.get(), name.c_str(), list.get(), result.handle());
    });
  }
  RaiseCaptured();
  if (answered) return result;
  CQS::Val pending(engine);
  if (QSGuarded([&] { return Engine().TakePendingException(engine, pending.handle()); }))
    pending.RaiseAsHostError();
  RaiseQSError();
}

QSMemberRef QSMemberRef::Member(const char* name) const {
  const CQS::Val value = Get();
  return QSMemberRef(QSObjectRef::ForValueEngine(value), value.GetObject(),
                     CQS::Val(engine_.engine(), name));
}

}  // namespace vidadi
