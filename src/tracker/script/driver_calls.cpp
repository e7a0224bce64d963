#include "tracker/script/driver_calls.h"

#include <time.h>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_object_ref.h"
#include "core/script/script_calls.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// Tightens the engine's time limit for a scope, then puts the old one back.
class StDriverTimeLimit {
 public:
  explicit StDriverTimeLimit(QSHFTContext engine)
      : engine_(engine), before_(QS().GetExecutionTimeLimit(engine)) {
    const bool tighter = before_ > 0 && before_ < kDriverCallSeconds;
    seconds_ = tighter ? before_ : kDriverCallSeconds;
    QS().SetExecutionTimeLimit(engine, seconds_);
  }
  ~StDriverTimeLimit() { QS().SetExecutionTimeLimit(engine_, before_); }
  StDriverTimeLimit(const StDriverTimeLimit&) = delete;
  StDriverTimeLimit& operator=(const StDriverTimeLimit&) = delete;

  /// The limit in force inside the scope, in seconds.
  double seconds() const { return seconds_; }

 private:
  QSHFTContext engine_;
  double before_;
  double seconds_ = kDriverCallSeconds;
};

/// The processor time the calling thread has used, in seconds. The engine's
/// limit counts this time: a call that waited for a processor, a disk or a
/// peer has not used up its limit however long it took on the wall.
double ThreadProcessorSeconds() {
  timespec spent{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
  return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

void Print(const std::string& line) {
  // A console that cannot print leaves the report to lastReport().
  Guarded(0, [&] {
    QS().ConsolePrint(line.c_str());
    return 0;
  });
}

}  // namespace

CQS::Val ReadProperty(QSHFTObject object, const char* name) {
  const QSHFTContext engine = QS().GetEngine(object);
  const CQS::Val key(engine, name);
  CQS::Val value(engine);
  if (!QS().GetPropertyInto(object, key.handle(), value.handle())) {
    CQS::Val dropped(engine);
    QS().TakePendingException(engine, dropped.handle());
    QS().InitValue(value.handle());
  }
  return value;
}

std::string ReadString(QSHFTObject object, const char* name) {
  const CQS::Val value = ReadProperty(object, name);
  return value.GetType() == kQSHFTString ? value.GetStdString() : std::string();
}

bool DriverCalls::HasMethod(QSHFTObject object, const char* name) const {
  if (setAside_ || object == nullptr) return false;
  const CQS::Val value = ReadProperty(object, name);
  return value.GetType() == kQSHFTObjectType && QS().IsFunction(value.handle());
}

bool DriverCalls::Call(QSHFTObject object, const char* name, const std::vector<QSHFTValue>& args,
                       CQS::Val& result) {
  if (!HasMethod(object, name)) return false;
  const QSHFTContext engine = QS().GetEngine(object);
  const StQSEngine request(engine);
  // Engines with references capture their exceptions; the capture is
  // asked when none is left pending.
  const QSObjectRef captured = QSObjectRef::ForContextEngine(engine);
  captured.entry().capture->Clear();
  const QSHeldObject list = QSHeldObject::Adopt(
      QS().NewArgumentList(engine, args.data(), static_cast<std::int32_t>(args.size())));
  bool answered = false;
  std::int32_t error = 0;
  double spent = 0;
  double allowed = kDriverCallSeconds;
  {
    const StDriverTimeLimit limit(engine);
    allowed = limit.seconds();
    const double started = ThreadProcessorSeconds();
    error = CatchHostError(
        [&] { answered = CallScriptMethod(object, name, list.get(), result.handle()); });
    spent = ThreadProcessorSeconds() - started;
  }
  CQS::Val pending(engine);
  bool thrown = QS().TakePendingException(engine, pending.handle());
  if (auto& kept = captured.entry().capture->exception; !thrown && kept) {
    pending = *kept;
    kept.reset();
    thrown = true;
  }
  if (!thrown && error == 0 && answered) return true;
  std::string why = thrown ? pending.GetStdString() : std::string();
  if (why.empty()) why = error != 0 ? "host error " + std::to_string(error) : "it failed";
  Report(name, why, spent >= allowed * 0.9);
  QS().InitValue(result.handle());
  return false;
}

void DriverCalls::Report(const std::string& method, const std::string& why, bool timedOut) {
  ++failures_;
  lastReport_ = "The feed panel " + panelName_ + " failed in " + method + ": " + why;
  Print(lastReport_);
  if (timedOut || failures_ >= kDriverFailuresAllowed) {
    setAside_ = true;
    Print("The feed panel " + panelName_ + " is set aside" +
          (timedOut ? " (" + method + " ran out of time)" : " after repeated failures") +
          "; its feeds show as in the default panel.");
  }
}

}  // namespace vidadi
