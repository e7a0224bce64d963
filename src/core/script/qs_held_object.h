#pragma once
// One hold on a script object, released when the owner goes.

#include <cstdint>

#include "qshft_table.h"

namespace vidadi {

class QSHeldObject {
 public:
  QSHeldObject() = default;
  /// Takes over a hold the engine gave (ValueAsObject, NewObjectOfClass).
  static QSHeldObject Adopt(QSHFTObject object);
  /// Adds a hold of its own.
  static QSHeldObject Hold(QSHFTObject object);
  ~QSHeldObject();
  QSHeldObject(const QSHeldObject& other);
  QSHeldObject& operator=(const QSHeldObject& other);
  QSHeldObject(QSHeldObject&& other) noexcept;
  QSHeldObject& operator=(QSHeldObject&& other) noexcept;

  QSHFTObject get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  explicit QSHeldObject(QSHFTObject object) : object_(object) {}
  void Release();
  QSHFTObject object_ = nullptr;
};

/// Element `index` of a script array as an object, held; none when the element is missing or
/// no object. An exception the read raises is dropped (a script's array that cannot be read
/// gives no item), so none is left pending.
QSHeldObject HeldArrayElement(QSHFTObject array, std::int32_t index);

}  // namespace vidadi
