// SOAP.connect: a service object whose methods are made from the
// operations of a WSDL description, and SOAP.stripNS, which those of
// document style call on their results.
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/conduit_connections.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "net/http/http_request.h"
#include "soap/envelope/owned_bytes_stream.h"
#include "soap/envelope/soap_members.h"
#include "soap/script/soap_methods.h"
#include "soap/script/soap_script_support.h"
#include "soap/script/wsdl_proxy_script.h"

namespace vidadi::soap {

namespace {

/// Descriptions are small; a larger download is not one.
constexpr std::size_t kMaxDescriptionBytes = 32u << 20;

// What one fetch has gathered. tooLong tells a download stopped by the limit from one that failed
// in another way, so that ConnectMethod logs the right reason.
struct Download {
  std::string bytes;
  bool tooLong = false;
};

// Takes the blocks of the download as they come. The size is tested after the append, so the text
// can pass the limit by part of a block before false is answered: 33554432 bytes in all are
// accepted, one more sets tooLong.
bool Collect(SXFile, const char* bytes, std::size_t length, void* data, std::int32_t error) {
  auto& download = *static_cast<Download*>(data);
  if (error != 0) return false;
  download.bytes.append(bytes, length);
  download.tooLong = download.bytes.size() > kMaxDescriptionBytes;
  return !download.tooLong;
}

// Handed through ParseWSDL to OnOperation. The service is borrowed: ConnectMethod keeps its
// reference until the parse has ended.
struct ServiceBuild {
  QSHFTContext engine;
  QSHFTObject service;
};

// Gives the NAME texts in the order of the list. An entry that is no dictionary, or whose NAME is
// missing or empty, is skipped, so {NAME: a}, 5, {NAME: b} gives a and b.
std::vector<std::string> ParameterNames(SXCabinet parameters) {
  std::vector<std::string> names;
  CAgg list;
  list.AssignCabinet(parameters);
  if (list.GetKind() != kAggArray) list.ConvertTo(kAggArray);
  for (CAgg& entry : list.AsArray()) {
    const std::string name = IsDictionary(entry) && FindMember(entry, "NAME") != nullptr
                                 ? TextOf(*FindMember(entry, "NAME"))
                                 : std::string();
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// Turns one operation of the description into a method of the service: ProxyScript writes a script
// for it, the script runs with a fresh event, and the object it leaves in the event's "result" is
// stored under the operation's name. It answers true for a failed operation too, so one failure
// does not end the walk.
bool OnOperation(const XFAOperationRec* record, void* data) {
  auto& build = *static_cast<ServiceBuild*>(data);
  ProxyOperation op;
  op.name = record->operationName;
  op.endpointURL = record->endpointURL;
  op.soapAction = record->soapAction;
  // The operation's own namespace wins; the description's target namespace is used when that one
  // is empty.
  op.nameSpace =
      *record->operationNamespace != '\0' ? record->operationNamespace : record->targetNamespace;
  op.parameterOrder = record->parameterOrder;
  op.rpc = record->style == kXFAStyleRPC;
  // When the parameters cannot be read the list stays empty and the operation is still built.
  WarnOfHostError("read the parameters of a SOAP operation", "",
                  [&] { op.parameters = ParameterNames(record->parameters); });
  const std::string script = ProxyScript(op);
  if (script.empty()) return true;  // a name no script can call
  // A proxy that does not build is left out; the others stand.
  WarnOfHostError("build a SOAP operation for scripts", "", [&] {
    const QSHFTTable& qs = QS();
    // This event carries the answer out of the script, so the same object must be given to
    // RunScript and read afterwards. Its type and name are set before the run.
    const QSHFTObject event = qs.NewEvent(build.engine);
    if (auto* cabinet = static_cast<SXCabinet>(qs.GetPrivateData(event, "Event"))) {
      gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("App"));
      gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Exec"));
    }
    CQS::Val ignored(build.engine);
    if (!qs.RunScript(build.engine, script.c_str(), op.name.c_str(), 1, event, nullptr,
                      ignored.handle())) {
      // The exception is taken out of the engine, so that it does not surface later in the script
      // that called connect.
      CQS::Val error(build.engine);
      qs.TakePendingException(build.engine, error.handle());
      return;
    }
    CQS::Val result(build.engine);
    qs.GetPropertyInto(event, CQS::Val(build.engine, "result").handle(), result.handle());
    // A script that left no object in "result" adds no method.
    if (result.GetType() == kQSHFTObjectType)
      qs.PutProperty(build.service, CQS::Val(build.engine, op.name.c_str()).handle(),
                     result.handle());
  });
  return true;
}

/// Drops the namespace from the front of every key, as the literal reader
/// writes them (namespace then local name, with or without a ":").
void StripNamespace(CAgg& value, const std::string& nameSpace) {
  if (value.GetKind() == kAggArray) {
    for (CAgg& item : value.AsArray()) StripNamespace(item, nameSpace);
    return;
  }
  if (!IsDictionary(value)) return;
  // Renamed members are gathered in a second dictionary, so that no key is added to the one being
  // walked. If two keys become the same, the later member replaces the earlier.
  CAgg stripped;
  stripped.AsStringDict();
  ForEachMember(value, [&](const std::string& key, CAgg& member) {
    std::string local = key;
    if (!nameSpace.empty() && local.starts_with(nameSpace)) {
      // With the namespace urn:x, both urn:x:Name and urn:xName become Name. The keys urn:x and
      // urn:x: would end up empty and so keep their full form.
      local.erase(0, nameSpace.size());
      if (local.starts_with(":")) local.erase(0, 1);
      if (local.empty()) local = key;
    }
    StripNamespace(member, nameSpace);
    MemberNamed(stripped, local) = member;
  });
  value = std::move(stripped);
}

}  // namespace

// Fetches the description whole, then builds the service from it. False goes with a thrown script
// error for bad arguments or refused access; a failed download answers true and leaves the result
// unset.
bool ConnectMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                   void*) {
  constexpr const char* kWhere = "connect";
  const CQS::Val url(engine);
  QSHFTArgSpec specs[] = {{"cURL", kQSHFTString, 0, url.handle()}, {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, kWhere, args, specs)) return false;
  const std::string address = url.GetStdString();
  // This check has to come before the fetch, so that a refused address is never contacted.
  if (!CheckAccess(engine, self, kWhere, address)) return false;
  Download download;
  bool fetched = false;
  // A failed download is no result, never an error; the log says why.
  const std::int32_t raised = WarnOfHostError("fetch a service description", address, [&] {
    fetched = HTTPGet(gConnections.further[0], nullptr, address, &Collect, &download, {});
  });
  // Each failure is logged once: a raised error was already reported by WarnOfHostError, which is
  // why the second case asks for raised to be 0.
  if (download.tooLong)
    Warn({"fetch a service description", address,
          "it is longer than " + std::to_string(kMaxDescriptionBytes) + " bytes"});
  else if (!fetched && raised == 0)
    Warn({"fetch a service description", address, "no description came from it"});
  if (!fetched || download.tooLong || !gHost.xfa) return true;
  // A description that does not parse gives a service without methods.
  WarnOfHostError("read a service description", address, [&] {
    const QSHFTObject service = QS().NewObjectOfClass(engine, "SOAPService");
    // The result is set before the parse, so a description that breaks off midway still gives the
    // script the methods made up to there.
    QS().SetValueObject(result, service);
    ServiceBuild build{engine, service};
    const SXStream stream = OpenOwnedBytesStream(std::move(download.bytes));
    // This inner guard stops a parse error here, so that the stream is still closed and the
    // service reference released below.
    WarnOfHostError("read a service description", address,
                    [&] { gHost.xfa->ParseWSDL(stream, &OnOperation, &build); });
    gHost.support->CloseStream(stream);
    QS().ReleaseObject(service);
  });
  return true;
}

bool StripNamespaceMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                          void*) {
  constexpr const char* kWhere = "stripNS";
  const CQS::Val value(engine), nameSpace(engine);
  QSHFTArgSpec specs[] = {{"oValue", kQSHFTAnyType, 0, value.handle()},
                          {"cNamespace", kQSHFTString, kQSHFTOptionalArg, nameSpace.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, kWhere, args, specs)) return false;
  const std::int32_t code = CatchHostError([&] {
    CAgg converted;
    // The work is done on the converted value and the result is built from that. Without
    // cNamespace the keys stay as they are, and a value that is neither array nor dictionary
    // passes through unchanged.
    QSValueToCAgg(converted, value.handle(), true);
    StripNamespace(converted, Given(nameSpace) ? nameSpace.GetStdString() : std::string());
    CAggToQSValue(result, converted);
  });
  return code == 0 ? true : ThrowNumbered(engine, kWhere, kErrUnsupported, HostErrorText(code));
}

}  // namespace vidadi::soap
