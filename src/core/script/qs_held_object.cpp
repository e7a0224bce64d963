#include "core/script/qs_held_object.h"

#include <utility>

#include "core/host/host_tables.h"
#include "core/script/qs_guarded.h"
#include "core/script/qs_val.h"

namespace vidadi {

QSHeldObject QSHeldObject::Adopt(QSHFTObject object) { return QSHeldObject(object); }

QSHeldObject QSHeldObject::Hold(QSHFTObject object) {
  if (object != nullptr) QSGuarded([&] { gHost.qshft->HoldObject(object); });
  return QSHeldObject(object);
}

QSHeldObject::~QSHeldObject() { Release(); }

QSHeldObject::QSHeldObject(const QSHeldObject& other) : QSHeldObject(Hold(other.object_)) {
  // Hold gave this object its own hold already.
}

QSHeldObject& QSHeldObject::operator=(const QSHeldObject& other) {
  if (this != &other) *this = Hold(other.object_);
  return *this;
}

QSHeldObject::QSHeldObject(QSHeldObject&& other) noexcept
    : object_(std::exchange(other.object_, nullptr)) {}

QSHeldObject& QSHeldObject::operator=(QSHeldObject&& other) noexcept {
  if (this != &other) {
    Release();
    object_ = std::exchange(other.object_, nullptr);
  }
  return *this;
}

void QSHeldObject::Release() {
  if (object_ == nullptr) return;
  QSQuietly([&] { gHost.qshft->ReleaseObject(object_); });
  object_ = nullptr;
}

QSHeldObject HeldArrayElement(QSHFTObject array, std::int32_t index) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetEngine(array);
  CQS::Val key(engine, index);
  CQS::Val value(engine);
  if (!qs.GetPropertyInto(array, key.handle(), value.handle())) {
    CQS::Val dropped(engine);
    qs.TakePendingException(engine, dropped.handle());
    return {};
  }
  if (value.GetType() != kQSHFTObjectType) return {};
  return QSHeldObject::Adopt(qs.ValueAsObject(value.handle()));
}

}  // namespace vidadi
