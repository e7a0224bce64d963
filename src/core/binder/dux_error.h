#pragma once
// Binder errors as C++ exceptions.

#include <cstdint>
#include <exception>

#include "verd_binder.h"

namespace vidadi {

/// Holds one reference to a binder error; a null handle is an invalid error.
class CDUXError : public std::exception {
 public:
  /// A new binder error (error suite NewError); invalid when the suite is missing.
  CDUXError(const char* message, const char* component, std::int32_t id, std::int32_t info1,
            std::int32_t info2);
  /// The binder's own error of that number (GetCoreError).
  explicit CDUXError(std::int32_t coreError);
  /// Takes over one reference that the caller holds.
  static CDUXError Adopt(DUXError handle);
  CDUXError(const CDUXError& other);
  CDUXError& operator=(const CDUXError& other);
  ~CDUXError() override;

  /// The error's message, or "Invalid CDUXError" for a null handle.
  const char* what() const noexcept override;
  DUXError handle() const { return handle_; }
  /// Drops the reference and becomes invalid.
  void Clear();

 private:
  CDUXError() = default;
  DUXError handle_ = nullptr;
};

/// The static errors for the binder's core errors 0 and 1, made on first
/// use after the client was bound (again).
CDUXError& CoreBinderError(std::int32_t number);
/// Gives both static errors empty handles (the client is being released).
void ClearCoreBinderErrors();

[[noreturn]] void ThrowMissingInterface();
[[noreturn]] void ThrowBinderError(const char* message, const char* component, std::int32_t id,
                                   std::int32_t info1, std::int32_t info2);
/// Throws std::bad_alloc for the binder's out-of-memory error (component
/// "BRV", number 1), otherwise a CDUXError that takes over the reference.
[[noreturn]] void ThrowFromErrorHandle(DUXError handle);

}  // namespace vidadi
