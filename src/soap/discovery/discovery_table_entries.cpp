/*
 * Serves discovery to plug-ins through plain C callbacks. Each call builds a handle that keeps the
 * caller's texts, callback and context together with the requests it started. The handle's address
 * is the context of those requests, which is how OnQuery and OnResolve get back to the caller's
 * callback. They flatten each result dictionary into a record of text handles, valid only during
 * the callback, and mark whether the domain is "local.". The caller ends it all by releasing the
 * handle.
 */
#include "soap/discovery/discovery_table_entries.h"

#include <string>

#include "core/host/host_error.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "soap/discovery/discovery_container.h"
#include "soap/envelope/soap_members.h"

namespace vidadi::discovery {

namespace {

constexpr std::int32_t kBoth = 2;
constexpr std::int32_t kAdded = 0;
constexpr std::int32_t kRemoved = 1;
constexpr std::int32_t kResolveTimeoutSeconds = 60;

// Null bytes become an empty string, so DiscoveryTableResolve need only test for empty to know
// that no domain was given.
std::string AppScriptBytes(CHostText& text) {
  const char* bytes = text.GetBytes(nullptr, HostTextForm::kAppScript);
  return bytes != nullptr ? bytes : "";
}

CHostText Text(const std::string& utf8) {
  return CHostText(utf8.data(), utf8.size(), kUnicodeUTF8);
}

// A missing key reads as empty text, the same as a key with an empty value; the record builders
// rely on this to need no null checks.
std::string Member(CAgg& dict, const char* key) {
  CAgg* found = soap::FindMember(dict, key);
  return found != nullptr ? soap::TextOf(*found) : std::string();
}

}  // namespace

}  // namespace vidadi::discovery

/// A table handle: the texts it was made with, the caller's callback and
/// the requests it started.
struct SoapDiscoveryHandle {
  vidadi::CHostText type, name, domain;
  // A handle uses one of the two callbacks, the one set by the function that made it; the other
  // stays null and is not reached, because only the matching request callback is registered.
  SoapDiscoveryQueryProc queryCallback = nullptr;
  SoapDiscoveryResolveProc resolveCallback = nullptr;
  void* context = nullptr;
  // Must stay the last member: members are destroyed in reverse order, so the requests end while
  // the texts and callbacks they use through the handle still exist.
  vidadi::discovery::RequestList requests;
};

namespace vidadi::discovery {

namespace {

void ReportServices(SoapDiscoveryHandle& handle, std::int32_t operation, CAgg& services) {
  if (services.GetKind() == kAggEmpty) return;
  soap::ForEachMember(services, [&](const std::string& key, CAgg& service) {
    // The record holds only raw handles from get(), so these locals must outlive the callback
    // call. A plug-in that wants a text later has to keep it for itself.
    const CHostText name = Text(key);
    const std::string domainText = Member(service, "domain");
    const CHostText domain = Text(domainText);
    // The last field is 0 for exactly "local." and 1 for anything else, a missing domain included.
    const SoapDiscoveryQueryRecord record{handle.type.get(), name.get(), domain.get(),
                                          domainText != "local." ? 1 : 0};
    handle.queryCallback(operation, &record, handle.context);
  });
}

void OnQuery(CAgg& added, CAgg& removed, void* context) {
  auto& handle = *static_cast<SoapDiscoveryHandle*>(context);
  ReportServices(handle, kAdded, added);
  ReportServices(handle, kRemoved, removed);
}

void OnResolve(const std::string&, CAgg& result, void* context) {
  auto& handle = *static_cast<SoapDiscoveryHandle*>(context);
  const std::string domainText = Member(result, "domain");
  const CHostText domain = Text(domainText);
  const CHostText target = Text(Member(result, "target"));
  const CHostText path = Text(Member(result, "path"));
  // A resolution that ran out of time arrives as an empty result: whatever Member does not find is
  // empty text, and atoi turns an empty port into 0, where "8080" gives 8080. The type and name
  // come from the handle, so they are filled in even then.
  const SoapDiscoveryResolveRecord record{handle.type.get(),
                                          handle.name.get(),
                                          domain.get(),
                                          target.get(),
                                          std::atoi(Member(result, "port").c_str()),
                                          path.get(),
                                          domainText != "local." ? 1 : 0,
                                          0};
  handle.resolveCallback(&record, handle.context);
}

}  // namespace

SoapDiscoveryHandle* DiscoveryTableQuery(SXText type, std::int32_t kind,
                                         SoapDiscoveryQueryProc callback, void* context) {
  // A table entry answers null: the caller starts no query.
  return Guarded(static_cast<SoapDiscoveryHandle*>(nullptr),
                 WarnOnError("start a search for services", ""), [&] {
                   // Held by a unique_ptr until the last step, so an error in Create or Query
                   // destroys the handle and stops a request already started for the other kind.
                   auto handle = std::make_unique<SoapDiscoveryHandle>();
                   handle->type = CHostText(type);
                   handle->queryCallback = callback;
                   handle->context = context;
                   const std::string bytes = AppScriptBytes(handle->type);
                   for (const std::int32_t each : {0, 1}) {
                     // Kind 2 passes for both 0 and 1 and starts two requests on one handle; kind
                     // 0 or 1 starts just its own. Any other kind starts none, and the caller
                     // still gets a handle to release.
                     if (kind != each && kind != kBoth) continue;
                     auto discover = CDiscover::Create(each);
                     DiscoveryRequest* request = discover->Query(bytes, &OnQuery, handle.get());
                     handle->requests.Add(std::move(discover), request);
                   }
                   return handle.release();
                 });
}

SoapDiscoveryHandle* DiscoveryTableResolve(SXText type, SXText name, SXText domain,
                                           std::int32_t kind, SoapDiscoveryResolveProc callback,
                                           void* context) {
  // A table entry answers null: the caller starts no resolution.
  return Guarded(static_cast<SoapDiscoveryHandle*>(nullptr),
                 WarnOnError("start finding where a service is", ""), [&] {
                   auto handle = std::make_unique<SoapDiscoveryHandle>();
                   handle->type = CHostText(type);
                   handle->name = CHostText(name);
                   handle->domain = CHostText(domain);
                   handle->resolveCallback = callback;
                   handle->context = context;
                   auto discover = CDiscover::Create(kind);
                   if (!discover) return handle.release();  // a kind that starts nothing
                   const std::string domainBytes = AppScriptBytes(handle->domain);
                   // An empty domain goes down as a null pointer, meaning none was given;
                   // MulticastResolve then looks in "local.".
                   DiscoveryRequest* request = discover->Resolve(
                       AppScriptBytes(handle->type), domainBytes.empty() ? nullptr : &domainBytes,
                       AppScriptBytes(handle->name), kResolveTimeoutSeconds, &OnResolve,
                       handle.get());
                   handle->requests.Add(std::move(discover), request);
                   return handle.release();
                 });
}

void DiscoveryTableNoOp() {}

// A null handle is accepted, since delete does nothing with it.
void DiscoveryTableRelease(SoapDiscoveryHandle* handle) {
  // Releasing must not raise; the log hears why.
  Guarded(false, WarnOnError("let go of a search for services", ""), [&] {
    delete handle;  // its request list stops every request first
    return true;
  });
}

}  // namespace vidadi::discovery
