/*
 * Gives scripts queryServices and resolveService, on the SOAP object and on Net.Discovery. Each
 * call checks the kind of script, parses its arguments, starts requests and answers an object that
 * carries a ScriptContainer as private data. The requests have that container as their context,
 * and their callbacks turn results into script values and call addServices, removeServices or
 * resolve on the handler. The container lives until the script object is finalized or, if that
 * happens during a callback, until the callback returns.
 */
#include "soap/discovery/net_discovery_object.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "soap/discovery/discovery_container.h"
#include "soap/discovery/discovery_request.h"
#include "soap/envelope/soap_members.h"
#include "soap/script/net_objects.h"
#include "soap/script/soap_script_support.h"

namespace vidadi::discovery {

namespace {

using soap::Given;
using soap::QS;

constexpr std::int32_t kResolveTimeoutSeconds = 60;
constexpr const char* kContainerKey = "Container";
constexpr const char* kLocalDomain = "local.";

/// What a DiscoveryQuery or DiscoveryResolve object carries: its requests
/// and the handler object, held while the container lives.
struct ScriptContainer {
  RequestList requests;
  std::string type;
  QSHFTContext engine = nullptr;
  // A reference taken by NewContainer and given back in Free.
  QSHFTObject handler = nullptr;
  // A count rather than a flag, because a callback can begin while another is still running; only
  // the outermost one may free the container.
  int calling = 0;         // callbacks under way
  bool collected = false;  // the finalizer ran during one of them
};

// The requests go first: they hold the container's address and could still call the handler. The
// unique_ptr alone would not release the handler, so a container has to end here.
void Free(ScriptContainer* container) {
  container->requests.ReleaseAll();
  QS().ReleaseObject(container->handler);
  delete container;
}

/// Calls `method` of the handler with the values; a script error there is
/// the handler's and is left to the engine's reporters.
void CallHandler(ScriptContainer& container, const char* method, std::vector<CQS::Val> values) {
  // Bare handles, good only while `values` owns them, which is until this function returns.
  std::vector<QSHFTValue> handles;
  for (const auto& value : values) handles.push_back(value.handle());
  const QSHFTObject args = QS().NewArgumentList(container.engine, handles.data(),
                                                static_cast<std::int32_t>(handles.size()));
  const CQS::Val result(container.engine);
  QS().EnterEngine(container.engine);
  (void)QS().CallMethod(container.handler, method, args, result.handle());
  QS().LeaveEngine(container.engine);
  QS().ReleaseObject(args);
}

/// Runs a callback with the container kept alive across it.
template <typename Body>
void WhileCalling(void* context, Body&& body) {
  auto* container = static_cast<ScriptContainer*>(context);
  // Raised before the handler runs, because the script may drop its last reference there and have
  // the object collected. Finalize sees the count and leaves the container in place.
  ++container->calling;
  // A value that cannot be handed to the script drops this report only.
  if (const std::int32_t code = CatchHostError([&] { body(*container); }); code != 0)
    Warn({"report discovered services to a script", container->type, ReasonOfHostError(code)});
  // CatchHostError makes sure that this line is reached. With two nested callbacks the count goes
  // from 2 to 1 and nothing is freed, then from 1 to 0 and the container goes, if it was collected
  // meanwhile. It must not be touched after this.
  if (--container->calling == 0 && container->collected) Free(container);
}

// Counts both an untouched value and a dictionary without entries as empty.
bool IsEmpty(CAgg& value) {
  return value.GetKind() == kAggEmpty ||
         (value.GetKind() == kAggStringDict && value.AsStringDict().empty());
}

void OnQuery(CAgg& added, CAgg& removed, void* context) {
  WhileCalling(context, [&](ScriptContainer& container) {
    for (auto [method, services] :
         {std::pair{"addServices", &added}, std::pair{"removeServices", &removed}}) {
      // MulticastQuery calls back even without news, so this test keeps the handler from being
      // called for nothing.
      if (IsEmpty(*services)) continue;
      CQS::Val value(container.engine);
      CAggToQSValue(value.handle(), *services);
      CallHandler(container, method, {value});
    }
  });
}

// Unlike OnQuery, this passes an empty result on: it is how the script learns that the time ran
// out.
void OnResolve(const std::string& name, CAgg& result, void* context) {
  WhileCalling(context, [&](ScriptContainer& container) {
    // Scripts get the port as the number it is.
    if (CAgg* port = soap::FindMember(result, "port")) {
      const std::string digits = soap::TextOf(*port);
      char* end = nullptr;
      const long number = std::strtol(digits.c_str(), &end, 10);
      // Replaced only when the whole text is a number: "8080" becomes 8080, while an empty text or
      // "80a" stays as it is.
      if (!digits.empty() && end != nullptr && *end == '\0') *port = CAgg(std::int32_t(number));
    }
    CQS::Val value(container.engine);
    CAggToQSValue(value.handle(), result);
    CallHandler(container, "resolve", {CQS::Val(container.engine, name.c_str()), value});
  });
}

// Answers null once Finalize has cleared the entry, so callers must test the result.
ScriptContainer* ContainerOf(QSHFTObject object) {
  return static_cast<ScriptContainer*>(QS().GetPrivateData(object, kContainerKey));
}

// Ends the requests but keeps the container and handler, which still belong to the object's
// finalizer. A script may therefore call stop from inside its own handler. The answer is true even
// if there was nothing to stop.
bool StopMethod(QSHFTContext, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  if (ScriptContainer* container = ContainerOf(self)) container->requests.ReleaseAll();
  QS().SetValueBool(result, true);
  return true;
}

void Finalize(QSHFTObject object) {
  ScriptContainer* container = ContainerOf(object);
  // Cleared before anything is freed, so that no later lookup can find a dead container.
  QS().SetPrivateData(object, kContainerKey, nullptr);
  if (container == nullptr) return;
  // WhileCalling still uses the container further up the stack, so it is only marked here and
  // freed there.
  if (container->calling > 0) {
    container->requests.ReleaseAll();  // deferred inside the running callback
    container->collected = true;
    return;
  }
  Free(container);
}

bool Allowed(QSHFTContext engine, const char* where) {
  const SXAtom exec = gHost.core->InternAtom("Exec");
  // Read in twos, a kind and its "Exec" partner, with two null atoms ending the list.
  const SXAtom pairs[] = {gHost.core->InternAtom("Batch"),
                          exec,
                          gHost.core->InternAtom("Console"),
                          exec,
                          kNullAtom,
                          kNullAtom};
  // On refusal the script error is already raised, so the calling method just returns false.
  if (QS().IsContextKind(engine, pairs, true)) return true;
  return soap::ThrowNumbered(engine, where, soap::kErrNotAllowed,
                             "only batch and console scripts may discover services");
}

/// The answer object of a method: its class, private data, stop, finalizer.
void Answer(QSHFTContext engine, const char* className, ScriptContainer* container,
            QSHFTValue result) {
  const QSHFTObject object = QS().NewObjectOfClass(engine, className);
  // From here the object owns the container, and the finalizer set below is what frees it.
  QS().SetPrivateData(object, kContainerKey, container);
  QS().AddMethod(object, "stop", &StopMethod, nullptr);
  QS().SetFinalizer(object, &Finalize);
  // The result must hold the object before the reference made above is released, or nothing would
  // keep it alive.
  QS().SetValueObject(result, object);
  QS().ReleaseObject(object);
}

std::unique_ptr<ScriptContainer> NewContainer(QSHFTContext engine, const CQS::Val& handler,
                                              std::string type) {
  auto container = std::make_unique<ScriptContainer>();
  container->engine = engine;
  container->type = std::move(type);
  // Because of this reference, a caller that gives up has to use Free and not let the unique_ptr
  // delete the container.
  container->handler = QS().ValueAsObject(handler.handle());  // held until freed
  return container;
}

bool QueryServicesMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                         void*) {
  constexpr const char* kWhere = "queryServices";
  if (!Allowed(engine, kWhere)) return false;
  const CQS::Val type(engine), handler(engine), domains(engine);
  QSHFTArgSpec specs[] = {{"cType", kQSHFTString, 0, type.handle()},
                          {"oAsync", kQSHFTObjectType, 0, handler.handle()},
                          {"aDomains", kQSHFTObjectType, kQSHFTOptionalArg, domains.handle()},
                          {nullptr, 0, 0, nullptr}};
  // The table ends with an empty row. The values are written into the CQS::Val locals above, which
  // therefore have to outlive the parsing.
  if (!soap::ParseArgs(engine, kWhere, args, specs)) return false;
  std::vector<std::string> chosen;
  if (Given(domains)) {
    const QSHFTObject list = QS().ValueAsObject(domains.handle());
    const bool isArray = list != nullptr && QS().IsArray(list);
    if (isArray) {
      const std::int32_t length = QS().ArrayLength(list);
      for (std::int32_t index = 0; index < length; ++index) {
        const CQS::Val at(engine, index), element(engine);
        // Elements that are not strings are skipped. An array without any string starts no
        // request, yet the script still gets its object.
        if (QS().GetPropertyInto(list, at.handle(), element.handle()) &&
            element.GetType() == kQSHFTString)
          chosen.push_back(element.GetStdString());
      }
    }
    // Released before the array check raises its error, so both ways out give the reference back.
    if (list != nullptr) QS().ReleaseObject(list);
    if (!isArray)
      return soap::ThrowNumbered(engine, kWhere, soap::kErrValue, "aDomains must be an array");
  } else {
    chosen.push_back(kLocalDomain);
  }
  auto container = NewContainer(engine, handler, type.GetStdString());
  // Host errors are caught here and turned into a script error, so that none passes through the
  // script engine's own frames.
  const std::int32_t code = CatchHostError([&] {
    for (const std::string& domain : chosen) {
      // "local." gives kind 0, an empty string kind 1, and a name such as "example.com." gives -1
      // and is passed over. A list with "local." and "" starts two requests that share one
      // container.
      const std::int32_t kind = domain == kLocalDomain ? 0 : domain.empty() ? 1 : -1;
      auto discover = CDiscover::Create(kind);
      if (!discover) continue;  // another domain: nothing browses it
      DiscoveryRequest* request = discover->Query(container->type, &OnQuery, container.get());
      container->requests.Add(std::move(discover), request);
    }
  });
  if (code != 0) {
    // Also stops the requests that earlier domains had started before the error.
    Free(container.release());
    return soap::ThrowNumbered(engine, kWhere, soap::kErrValue, HostErrorText(code));
  }
  Answer(engine, "DiscoveryQuery", container.release(), result);
  return true;
}

bool ResolveServiceMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                          void*) {
  constexpr const char* kWhere = "resolveService";
  if (!Allowed(engine, kWhere)) return false;
  const CQS::Val type(engine), domain(engine), service(engine), handler(engine);
  QSHFTArgSpec specs[] = {{"cType", kQSHFTString, 0, type.handle()},
                          {"cDomain", kQSHFTString, kQSHFTOptionalArg, domain.handle()},
                          {"cService", kQSHFTString, 0, service.handle()},
                          {"oResult", kQSHFTObjectType, 0, handler.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!soap::ParseArgs(engine, kWhere, args, specs)) return false;
  const bool hasDomain = Given(domain);
  const std::string domainText = hasDomain ? domain.GetStdString() : std::string();
  // Only an explicit "local." gives kind 0; a domain left out or any other one gives kind 1. This
  // differs from queryServices, where leaving out the domains means "local.".
  const std::int32_t kind = hasDomain && domainText == kLocalDomain ? 0 : 1;
  auto container = NewContainer(engine, handler, type.GetStdString());
  const std::int32_t code = CatchHostError([&] {
    auto discover = CDiscover::Create(kind);
    // A null domain tells the request that none was given, which is not the same as an empty one.
    DiscoveryRequest* request = discover->Resolve(
        container->type, hasDomain ? &domainText : nullptr, service.GetStdString(),
        kResolveTimeoutSeconds, &OnResolve, container.get());
    container->requests.Add(std::move(discover), request);
  });
  if (code != 0) {
    Free(container.release());
    return soap::ThrowNumbered(engine, kWhere, soap::kErrValue, HostErrorText(code));
  }
  Answer(engine, "DiscoveryResolve", container.release(), result);
  return true;
}

void AddMethods(QSHFTObject object) {
  QS().AddMethod(object, "queryServices", &QueryServicesMethod, nullptr);
  QS().AddMethod(object, "resolveService", &ResolveServiceMethod, nullptr);
}

bool RegisterDiscoveryObjects(QSHFTContext engine, void*) {
  // An engine start hook answers false: the engine runs without discovery.
  return Guarded(false, WarnOnError("give the script engine the Net.Discovery object", ""), [&] {
    AddMethods(soap::GetOrMakeGlobalObject(engine, "SOAP", "SOAP"));
    const QSHFTObject net = soap::GetOrMakeGlobalObject(engine, "Net", "Net");
    // If the child object cannot be had, the methods on SOAP remain and the hook still answers
    // true.
    if (const QSHFTObject discovery = soap::AddNetChild(engine, net, "Net.Discovery", "Discovery"))
      AddMethods(discovery);
    return true;
  });
}

bool gCreated = false;

}  // namespace

bool CreateDiscoveryModule() {
  // The flag keeps a second call from adding the hook again, which would run the registration
  // twice for each engine.
  if (!gCreated) QS().AddEngineInitHook(&RegisterDiscoveryObjects, nullptr, nullptr);
  gCreated = true;
  return true;
}

// The hook is not taken back and gCreated stays set, so creating the module again after this adds
// nothing.
bool DeleteDiscoveryModule() { return true; }

}  // namespace vidadi::discovery
