#include "core/binder/binder_client.h"

#include <list>

#include "core/binder/binder_suites.h"
#include "core/binder/dux_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr const char* kCoreSuite = "DUX";

struct ClientState {
  VerdBinderLookup lookup = nullptr;
  const std::uint32_t* unregisterCount = nullptr;
  std::ptrdiff_t primaryOffset = 0;
  bool ready = false;        // the memory suite is bound: missing entries now throw
  bool initialised = false;  // every step succeeded
};

ClientState& State() {
  static ClientState state;
  return state;
}

std::list<DUX_T_NMT::LazyTerminate*>& InitList() {
  static std::list<DUX_T_NMT::LazyTerminate*> list;
  return list;
}

template <typename Proc>
Proc CoreEntry(const char* name) {
  return reinterpret_cast<Proc>(LookupBinderProc(kCoreSuite, name, name));
}

/// Starts the client objects in order; on a failure stops the ones before it.
bool StartClientObjects() {
  auto& list = InitList();
  for (auto it = list.begin(); it != list.end(); ++it) {
    bool started = false;
    try {
      started = (*it)->Initialise();
    } catch (const CDUXError&) {
      started = false;
    }
    if (!started) {
      for (auto before = list.begin(); before != it; ++before) (*before)->Terminate();
      return false;
    }
  }
  return true;
}

bool BindClient() {
  ClientState& state = State();
  const auto registerProc = CoreEntry<DUXRegisterProcAddress>("DUXRegisterProcAddress");
  const auto reportError = CoreEntry<DUXReportError>("DUXReportError");
  const auto unregister = CoreEntry<DUXUnregisterInterface>("DUXUnregisterInterface");
  const auto countAddr = CoreEntry<DUXGetUnregisterCountAddr>("DUXGetUnregisterCountAddr");
  const auto multiThreaded = CoreEntry<DUXIsMultiThreaded>("DUXIsMultiThreaded");
  if (registerProc == nullptr || reportError == nullptr || unregister == nullptr ||
      countAddr == nullptr || multiThreaded == nullptr)
    return false;
  state.unregisterCount = countAddr();
  if (state.unregisterCount == nullptr) return false;
  state.ready = false;

  const BoundSuite& containers = BinderSuites::Require(BinderSuiteId::kContainer);
  state.primaryOffset =
      containers.Entry<DUXGetOffsetToPrimaryInstProc>(kContainerOffsetToPrimaryEntry)();
  const BoundSuite* errors = BinderSuites::Get(BinderSuiteId::kError);
  const bool coreError = errors != nullptr && CoreBinderError(0).handle() != nullptr;
  if (!coreError || BinderSuites::Get(BinderSuiteId::kString) == nullptr) return false;

  BinderSuites::Require(BinderSuiteId::kMemory);
  state.ready = true;
  return StartClientObjects();
}

}  // namespace

VerdBinderLookup HostBinderLookup() { return gHost.support->BinderLookup(); }

bool InitBinderClient(VerdBinderLookup lookup) {
  ClientState& state = State();
  // Success is remembered, not the mere holding of a lookup: after a failed
  // attempt the next call binds again instead of answering true.
  if (state.initialised) return true;
  if (lookup == nullptr) return false;
  state.lookup = lookup;  // kept on failure too, so that a thrown error stays readable
  state.initialised = BindClient();
  return state.initialised;
}

void ReleaseBinderClient() {
  ClientState& state = State();
  if (state.lookup == nullptr) return;
  if (state.initialised)
    for (DUX_T_NMT::LazyTerminate* element : InitList()) element->Terminate();
  ClearCoreBinderErrors();
  BinderSuites::Forget();
  state = ClientState{};
}

bool IsBinderClientReady() { return State().ready; }

VerdProc LookupBinderProc(const char* suite, const char* entry, const char* type) {
  const ClientState& state = State();
  if (state.lookup == nullptr) return nullptr;
  const VerdProc proc = state.lookup(suite, entry, type);
  if (proc == nullptr && state.ready) throw CDUXError("", kCoreSuite, 0, 0, 0);
  return proc;
}

const std::uint32_t* BinderUnregisterCounter() {
  return State().lookup == nullptr ? nullptr : State().unregisterCount;
}

std::ptrdiff_t BinderPrimaryInstanceOffset() { return State().primaryOffset; }

namespace DUX_T_NMT {

LazyTerminate::LazyTerminate() { InitList().push_back(this); }

LazyTerminate::~LazyTerminate() { InitList().remove(this); }

}  // namespace DUX_T_NMT

}  // namespace vidadi
