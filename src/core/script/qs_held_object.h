#pragma once
// One hold on a script object, released when the owner goes.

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

}  // namespace vidadi
