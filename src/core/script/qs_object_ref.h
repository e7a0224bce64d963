#pragma once
// QSObjectRef: a reference to a script object or engine, registered once
// per handle in a process-wide registry. Each engine with references has
// one error reporter that captures the script exceptions raised in it, so
// that a call through any reference finds the exception it caused.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/script/qs_val.h"
#include "qshft_table.h"

namespace vidadi {

/// The script exceptions captured in one engine.
struct QSEngineCapture {
  QSHFTContext engine = nullptr;
  std::optional<CQS::Val> exception;  // set by the reporter, consumed once

  explicit QSEngineCapture(QSHFTContext owner);
  ~QSEngineCapture();
  QSEngineCapture(const QSEngineCapture&) = delete;
  QSEngineCapture& operator=(const QSEngineCapture&) = delete;

  /// Drops what an earlier call left.
  void Clear() { exception.reset(); }
};

/// One per registered handle, shared by every reference to it.
struct QSObjectRegistryEntry {
  std::int32_t count = 0;
  void* handle = nullptr;
  std::shared_ptr<QSEngineCapture> capture;
  bool ownsEngine = false;  // made by NewContext: released with the entry

  void Release();
};

class QSObjectRef {
 public:
  /// An object (not held).
  explicit QSObjectRef(QSHFTObject object);
  /// The engine of a value (not held).
  explicit QSObjectRef(const CQS::Val& value);
  QSObjectRef(const QSObjectRef& other);
  QSObjectRef& operator=(const QSObjectRef&) = delete;
  ~QSObjectRef();

  /// A new engine, held: released with the last reference that holds it.
  static QSObjectRef NewContext();
  static QSObjectRef ForValueEngine(const CQS::Val& value);
  static QSObjectRef ForContextEngine(QSHFTContext engine);

  void* handle() const { return handle_; }
  /// The engine of the referenced object, or the engine referenced.
  QSHFTContext engine() const { return entry_->capture->engine; }
  QSObjectRegistryEntry& entry() const { return *entry_; }
  /// The referenced object as a value (an engine gives its global object).
  CQS::Val GetVal() const;
  /// The object calls go to (an engine's global object).
  QSHFTObject target() const;

  /// The entry of a handle (for tests of sharing), or null.
  static const QSObjectRegistryEntry* Find(const void* handle);

 private:
  /// What the handle is.
  enum class Handle { kObject, kEngine };
  /// Whether the reference takes over an engine made for it (and ends it
  /// with the last reference) or shares one that others own.
  enum class EngineOwner { kOthers, kThisReference };
  QSObjectRef(void* handle, Handle kind, EngineOwner owner);
  void Register(EngineOwner engineOwner);

  void* handle_;
  bool isEngine_;
  QSObjectRegistryEntry* entry_ = nullptr;
};

}  // namespace vidadi
