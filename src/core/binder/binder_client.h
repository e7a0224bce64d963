#pragma once
// The plug-in's client of the binder: it holds the binder's lookup
// procedure, binds suites through it and keeps the list of client objects
// that start and stop with it.

#include <cstdint>

#include "verd_binder.h"

namespace vidadi {

/// The host's binder lookup (VerdSupport.BinderLookup).
VerdBinderLookup HostBinderLookup();

/// Takes the lookup and binds the suites the client rests on. True at once
/// when already initialised; false for a null lookup, a missing core entry,
/// error or string suite, or a client object that fails to start. Throws
/// "Missing Interface" when the container or memory suite is missing. After
/// a failure a later call binds again.
bool InitBinderClient(VerdBinderLookup lookup);
/// Stops the client objects, drops the core errors and lets the lookup go.
void ReleaseBinderClient();
bool IsBinderClientReady();

/// The binder's answer; null without a lookup. Once ready, a missing entry
/// throws CDUXError (empty message, component "DUX").
VerdProc LookupBinderProc(const char* suite, const char* entry, const char* type);
/// The binder's unregistration counter; null while no lookup is held.
const std::uint32_t* BinderUnregisterCounter();
/// What the container suite answered for the offset to a primary instance.
std::ptrdiff_t BinderPrimaryInstanceOffset();

namespace DUX_T_NMT {

/// A client object started by InitBinderClient in list order and stopped by
/// ReleaseBinderClient. Elements enter the list on construction and leave
/// it on destruction.
class LazyTerminate {
 public:
  LazyTerminate();
  virtual ~LazyTerminate();
  LazyTerminate(const LazyTerminate&) = delete;
  LazyTerminate& operator=(const LazyTerminate&) = delete;

  /// False (or a CDUXError) when the object cannot start.
  virtual bool Initialise() = 0;
  virtual void Terminate() = 0;
};

}  // namespace DUX_T_NMT

}  // namespace vidadi
