#include "core/script/qs_object_ref.h"

#include <map>

#include "core/host/host_tables.h"
#include "core/script/qs_guarded.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

const QSHFTTable& Engine() { return *gHost.qshft.table; }

std::map<const void*, QSObjectRegistryEntry*>& Registry() {
  static std::map<const void*, QSObjectRegistryEntry*> registry;
  return registry;
}

std::map<QSHFTContext, std::weak_ptr<QSEngineCapture>>& Captures() {
  static std::map<QSHFTContext, std::weak_ptr<QSEngineCapture>> captures;
  return captures;
}

/// The engine's reporter: keeps its pending exception for the caller.
bool CaptureQSException(QSHFTContext engine, void* data) {
  auto& capture = *static_cast<QSEngineCapture*>(data);
  // the engine's reporter must not raise; false leaves the exception with the engine.
  return Guarded(false, WarnOnError("report a script's exception", ""), [&] {
    CQS::Val taken(engine);
    if (Engine().TakePendingException(engine, taken.handle())) capture.exception = taken;
    return true;
  });
}

std::shared_ptr<QSEngineCapture> CaptureFor(QSHFTContext engine) {
  if (auto found = Captures()[engine].lock()) return found;
  auto made = std::make_shared<QSEngineCapture>(engine);
  Captures()[engine] = made;
  return made;
}

}  // namespace

QSEngineCapture::QSEngineCapture(QSHFTContext owner) : engine(owner) {
  QSGuarded([&] { Engine().AddErrorReporter(engine, &CaptureQSException, this); });
}

QSEngineCapture::~QSEngineCapture() {
  exception.reset();
  QSQuietly([&] { Engine().RemoveErrorReporter(engine, &CaptureQSException, this); });
  Captures().erase(engine);
}

void QSObjectRegistryEntry::Release() {
  if (--count > 0) return;
  Registry().erase(handle);
  capture.reset();  // its reporter goes while the engine is still there
  if (ownsEngine) QSQuietly([&] { Engine().ReleaseContext(static_cast<QSHFTContext>(handle)); });
  delete this;
}

QSObjectRef::QSObjectRef(void* handle, Handle kind, EngineOwner owner)
    : handle_(handle), isEngine_(kind == Handle::kEngine) {
  Register(owner);
}

QSObjectRef::QSObjectRef(QSHFTObject object)
    : QSObjectRef(object, Handle::kObject, EngineOwner::kOthers) {}

QSObjectRef::QSObjectRef(const CQS::Val& value) : QSObjectRef(ForValueEngine(value)) {}

QSObjectRef::QSObjectRef(const QSObjectRef& other)
    : QSObjectRef(other.handle_, other.isEngine_ ? Handle::kEngine : Handle::kObject,
                  EngineOwner::kOthers) {}

QSObjectRef::~QSObjectRef() { entry_->Release(); }

QSObjectRef QSObjectRef::NewContext() {
  const QSHFTContext engine = QSGuarded([] { return Engine().NewContext(); });
  return QSObjectRef(engine, Handle::kEngine, EngineOwner::kThisReference);
}

QSObjectRef QSObjectRef::ForValueEngine(const CQS::Val& value) {
  return ForContextEngine(value.engine());
}

QSObjectRef QSObjectRef::ForContextEngine(QSHFTContext engine) {
  return QSObjectRef(engine, Handle::kEngine, EngineOwner::kOthers);
}

void QSObjectRef::Register(EngineOwner engineOwner) {
  if (handle_ == nullptr) RaiseQSError();
  QSObjectRegistryEntry*& entry = Registry()[handle_];
  if (entry == nullptr) {
    const std::int32_t failed = CatchHostError([&] {
      auto* made = new QSObjectRegistryEntry;
      made->handle = handle_;
      const QSHFTContext engine = isEngine_ ? static_cast<QSHFTContext>(handle_) : QSGuarded([&] {
        return Engine().GetEngine(static_cast<QSHFTObject>(handle_));
      });
      std::unique_ptr<QSObjectRegistryEntry> owner(made);
      made->capture = CaptureFor(engine);
      entry = owner.release();
    });
    if (failed != 0) {
      Registry().erase(handle_);
      RaiseQSError();
    }
  }
  ++entry->count;
  entry->ownsEngine = entry->ownsEngine || engineOwner == EngineOwner::kThisReference;
  entry_ = entry;
}

CQS::Val QSObjectRef::GetVal() const { return CQS::Val(engine(), target()); }

QSHFTObject QSObjectRef::target() const {
  if (!isEngine_) return static_cast<QSHFTObject>(handle_);
  return QSGuarded([&] { return Engine().GlobalObject(static_cast<QSHFTContext>(handle_)); });
}

const QSObjectRegistryEntry* QSObjectRef::Find(const void* handle) {
  const auto found = Registry().find(handle);
  return found == Registry().end() ? nullptr : found->second;
}

}  // namespace vidadi
