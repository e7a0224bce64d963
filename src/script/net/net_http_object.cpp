/*
 * Gives scripts one method that checks its arguments, gathers them in a request record and starts
 * the request in the background. The init step only registers a start hook, and the hook attaches
 * the method to the engine's object tree. The method answers the script as soon as the request has
 * been handed over and leaves its result value alone, so a reply can reach the script only through
 * the handler. Problems found before that point become script errors and nothing is sent.
 */
#include "script/net/net_http_object.h"

#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "net/http/http_verbs.h"
#include "soap/envelope/owned_bytes_stream.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_executor.h"
#include "soap/request/soap_request_record.h"
#include "soap/script/net_objects.h"
#include "soap/script/soap_script_support.h"

namespace vidadi {

namespace {

using soap::Entry;
using soap::Given;
using soap::OpenOwnedBytesStream;
using soap::QS;
using soap::TextValue;

constexpr const char* kWhere = "request";
constexpr std::uint16_t kCloseWithRecord = 1;

/// The completion of a request without a handler: nothing waits for it.
void Unwatched(SXCabinet, void*) {}

/// The body of the request: an XML object's text, or a Stream object.
bool BodyInto(QSHFTContext engine, const CQS::Val& value, CAgg& record) {
  // No body is a success, and the record then gets no "request" entry from here.
  if (!Given(value)) return true;
  const QSHFTClass cls = QS().ValueClass(value.handle());
  const char* className = cls != nullptr ? QS().ClassName(cls) : nullptr;
  // The null test comes first because a std::string can't be built from a null name.
  if (className != nullptr && std::string(className) == "XML") {
    const QSHFTObject object = QS().ValueAsObject(value.handle());
    const CQS::Val text(engine);
    const QSHFTObject noArguments = QS().NewArgumentList(engine, nullptr, 0);
    const bool called = QS().CallMethod(object, "toXMLString", noArguments, text.handle());
    // Both references are given back before the outcome is looked at, so a failed call leaves none
    // behind.
    QS().ReleaseObject(noArguments);
    QS().ReleaseObject(object);
    if (!called) return false;  // its exception stands
    Entry(record, "request").SetStreamKind(kCloseWithRecord) =
        OpenOwnedBytesStream(text.GetStdString());
    return true;
  }
  CAgg& body = Entry(record, "request");
  // The value is converted straight into the record and judged afterwards; an aggregate of any
  // kind but a stream is refused. The record then still holds that wrong body, but RequestMethod
  // drops the whole record on false.
  QSValueToCAgg(body, value.handle(), true);
  if (body.GetKind() != kAggStream)
    return soap::ThrowNumbered(engine, kWhere, soap::kErrValue,
                               "oRequest must be a Stream or an XML object");
  return true;
}

bool RequestMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  const CQS::Val verb(engine), url(engine), request(engine), handler(engine), authenticate(engine),
      headers(engine);
  QSHFTArgSpec specs[] = {
      {"cVerb", kQSHFTString, 0, verb.handle()},
      {"cURL", kQSHFTString, 0, url.handle()},
      {"oRequest", kQSHFTAnyType, kQSHFTOptionalArg, request.handle()},
      {"oHandler", kQSHFTObjectType, kQSHFTOptionalArg, handler.handle()},
      {"oAuthenticate", kQSHFTObjectType, kQSHFTOptionalArg, authenticate.handle()},
      {"aHeaders", kQSHFTObjectType, kQSHFTOptionalArg, headers.handle()},
      {nullptr, 0, 0, nullptr}};
  if (!soap::ParseArgs(engine, kWhere, args, specs)) return false;
  const std::string target = url.GetStdString();
  // Access is judged before the verb and before any record exists, so a refused address costs no
  // conversion of script values.
  if (!soap::CheckAccess(engine, self, kWhere, target)) return false;
  const std::string method = verb.GetStdString();
  if (!IsScriptHTTPVerb(method))
    return soap::ThrowNumbered(engine, kWhere, soap::kErrValue,
                               "\"" + method + "\" is not an HTTP verb a script may send");
  CAgg record;
  // Two failures must be told apart. A host error raised in the block gives a nonzero code and is
  // turned into a script error here, while BodyInto answers false with its script error already
  // thrown, so only false is passed on.
  bool filled = false;
  if (const std::int32_t code = CatchHostError([&] {
        Entry(record, "URL") = TextValue(target);
        Entry(record, "Verb") = TextValue(method);  // sent as the script wrote it
        Entry(record, "messageStyle") = CAgg(gHost.core->InternAtom("Raw"));
        Entry(record, "response").AsStringDict();
        if (Given(headers)) QSValueToCAgg(Entry(record, "header"), headers.handle(), true);
        if (Given(authenticate))
          QSValueToCAgg(Entry(record, "authenticate"), authenticate.handle(), true);
        filled = BodyInto(engine, request, record);
      }))
    return soap::ThrowNumbered(engine, kWhere, soap::kErrValue, HostErrorText(code));
  if (!filled) return false;
  if (Given(handler)) {
    const QSHFTObject object = QS().ValueAsObject(handler.handle());
    soap::StartScriptAsyncRequest(std::move(record), object);
    QS().ReleaseObject(object);
  } else {
    soap::StartProcAsyncRequest(std::move(record), &Unwatched, nullptr);
  }
  return true;
}

bool OnEngineStart(QSHFTContext engine, void*) {
  // An engine start hook answers false: the engine runs without HTTP.
  return Guarded(false, WarnOnError("give the script engine the Net.HTTP object", ""), [&] {
    const QSHFTObject net = soap::GetOrMakeGlobalObject(engine, "Net", "Net");
    // Without a child object there is nowhere to put the method; the hook still answers true.
    if (const QSHFTObject http = soap::AddNetChild(engine, net, "Net.HTTP", "HTTP"))
      QS().AddMethod(http, "request", &RequestMethod, nullptr);
    return true;
  });
}

}  // namespace

bool CreateNetHTTPModule() {
  QS().AddEngineInitHook(&OnEngineStart, nullptr, nullptr);
  return true;
}

}  // namespace vidadi
