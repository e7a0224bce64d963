#include "core/binder/dux_error.h"

#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "core/binder/binder_suites.h"

namespace vidadi {

namespace {

/// The error suite when it can be had. Making an error must not throw, and
/// binding the error suite may itself make an error: that one is invalid.
const BoundSuite* ErrorSuite() noexcept {
  static bool binding = false;
  if (binding) return nullptr;
  binding = true;
  const BoundSuite* suite = nullptr;
  try {
    suite = BinderSuites::Get(BinderSuiteId::kError);
  } catch (const CDUXError&) {
    suite = nullptr;  // a missing suite only makes the error invalid
  }
  binding = false;
  return suite;
}

template <typename Proc, typename... Args>
auto CallErrorEntry(ErrorEntry entry, Args... args) noexcept {
  const BoundSuite* suite = ErrorSuite();
  using Result = decltype(std::declval<Proc>()(args...));
  if (suite == nullptr) return Result();
  return suite->Entry<Proc>(entry)(args...);
}

constexpr const char* kOutOfMemoryComponent = "BRV";
constexpr std::int32_t kOutOfMemoryId = 1;

}  // namespace

CDUXError::CDUXError(const char* message, const char* component, std::int32_t id,
                     std::int32_t info1, std::int32_t info2)
    : handle_(CallErrorEntry<DUXNewErrorProc>(ErrorEntry::kNewError, message, component, id, info1,
                                              info2)) {}

CDUXError::CDUXError(std::int32_t coreError)
    : handle_(CallErrorEntry<DUXGetCoreErrorProc>(ErrorEntry::kGetCoreError, coreError)) {}

CDUXError CDUXError::Adopt(DUXError handle) {
  CDUXError error;
  error.handle_ = handle;
  return error;
}

CDUXError::CDUXError(const CDUXError& other) : std::exception(other), handle_(other.handle_) {
  if (handle_ != nullptr) CallErrorEntry<DUXErrorAddRefProcV2>(ErrorEntry::kAddRef, handle_);
}

CDUXError& CDUXError::operator=(const CDUXError& other) {
  if (this != &other) {
    CDUXError copy(other);
    std::swap(handle_, copy.handle_);
  }
  return *this;
}

CDUXError::~CDUXError() { Clear(); }

void CDUXError::Clear() {
  if (handle_ != nullptr) CallErrorEntry<DUXErrorReleaseProc>(ErrorEntry::kRelease, handle_);
  handle_ = nullptr;
}

const char* CDUXError::what() const noexcept {
  if (handle_ == nullptr) return "Invalid CDUXError";
  const char* message =
      CallErrorEntry<DUXErrorGetMessageProc>(ErrorEntry::kGetErrorMessage, handle_);
  return message != nullptr ? message : "";
}

namespace {
/// The binder's core errors 0 and 1, empty until first asked for.
std::array<CDUXError, 2>& CoreErrors() {
  static std::array<CDUXError, 2> errors{CDUXError::Adopt(nullptr), CDUXError::Adopt(nullptr)};
  return errors;
}
}  // namespace

CDUXError& CoreBinderError(std::int32_t number) {
  const std::int32_t index = number == 0 ? 0 : 1;
  CDUXError& error = CoreErrors()[static_cast<std::size_t>(index)];
  if (error.handle() == nullptr) error = CDUXError(index);
  return error;
}

void ClearCoreBinderErrors() {
  for (CDUXError& error : CoreErrors()) error.Clear();
}

void ThrowMissingInterface() { throw CDUXError("Missing Interface", "DUX", 0, 0, 0); }

void ThrowBinderError(const char* message, const char* component, std::int32_t id,
                      std::int32_t info1, std::int32_t info2) {
  throw CDUXError(message, component, id, info1, info2);
}

void ThrowFromErrorHandle(DUXError handle) {
  const char* component =
      CallErrorEntry<DUXErrorGetComponentProc>(ErrorEntry::kGetComponent, handle);
  const std::int32_t id = CallErrorEntry<DUXErrorGetIDProc>(ErrorEntry::kGetID, handle);
  if (component != nullptr && std::strcmp(component, kOutOfMemoryComponent) == 0 &&
      id == kOutOfMemoryId) {
    CallErrorEntry<DUXErrorReleaseProc>(ErrorEntry::kRelease, handle);
    throw std::bad_alloc();
  }
  throw CDUXError::Adopt(handle);
}

}  // namespace vidadi
