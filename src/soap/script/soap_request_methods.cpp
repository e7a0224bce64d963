// SOAP.request and SOAP.response: the arguments made a request record,
// run synchronously or handed to an asynchronous handler.
#include "agg_containers.h"
#include "host_error.h"
#include "script_aggregate.h"
#include "soap_executor.h"
#include "soap_members.h"
#include "soap_methods.h"
#include "soap_request_record.h"
#include "soap_script_error.h"
#include "soap_script_support.h"

namespace vidadi::soap {

namespace {

struct CallArguments {
  explicit CallArguments(QSHFTContext engine)
      : url(engine),
        request(engine),
        async(engine),
        action(engine),
        encoded(engine, true),
        nameSpace(engine),
        reqHeader(engine),
        respHeader(engine),
        version(engine),
        authenticate(engine),
        responseStyle(engine),
        requestStyle(engine),
        contentType(engine) {}
  CQS::Val url, request, async, action, encoded, nameSpace, reqHeader, respHeader, version,
      authenticate, responseStyle, requestStyle, contentType;
};

CAgg ValueOf(const CQS::Val& value) {
  CAgg converted;
  QSValueToCAgg(converted, value.handle(), true);
  return converted;
}

/// Fills the record from the arguments of both methods; false after a
/// thrown script error.
bool FillRecord(QSHFTContext engine, const char* where, CallArguments& a, CAgg& record) {
  const std::string url = a.url.GetStdString();
  if (!CheckAccess(engine, where, url)) return false;
  Entry(record, "URL") = TextValue(url);
  Entry(record, "messageStyle") = CAgg(gHost.core->InternAtom("JS"));
  if (Given(a.responseStyle)) {
    const std::string style = a.responseStyle.GetStdString();
    if (style == "XML" || style == "Message")
      Entry(record, "messageStyle") = CAgg(gHost.core->InternAtom(style.c_str()));
  }
  if (Given(a.requestStyle)) {
    // A raw post goes only to the server the document came from; this host
    // keeps no such origin for its documents, so the style is refused.
    return ThrowNumbered(engine, where, kErrValue,
                         "cRequestStyle needs a document opened from the same server");
  }
  if (Given(a.contentType)) {
    const std::string type = a.contentType.GetStdString();
    if (type.find_first_of("\r\n") != std::string::npos)
      return ThrowNumbered(engine, where, kErrValue, "cContentType holds a line break");
    if (!type.empty()) Entry(record, "ContentType") = TextValue(type);
  }
  if (Given(a.reqHeader)) Entry(record, "header") = ValueOf(a.reqHeader);
  if (Given(a.authenticate)) Entry(record, "authenticate") = ValueOf(a.authenticate);
  Entry(record, "request") = ValueOf(a.request);
  Entry(record, "response").AsStringDict();
  const bool encoded = !Given(a.encoded) || a.encoded.GetBool();
  CAgg& order = Entry(record, "paramOrder");
  order.AsArray();
  if (encoded) {
    if (CAgg* given = FindMember(Entry(record, "request"), "soapParameterOrder"))
      if (given->GetKind() == kAggArray) order = *given;
  }
  Entry(record, "soapAction") = TextValue(Given(a.action) ? a.action.GetStdString() : "");
  Entry(record, "encoded") = CAgg(encoded);
  if (Given(a.nameSpace)) Entry(record, "nameSpace") = TextValue(a.nameSpace.GetStdString());
  std::int32_t version = 0;
  if (Given(a.version)) {
    const std::string text = a.version.GetStdString();
    if (text == "1.2")
      version = 1;
    else if (text != "1.1")
      return ThrowNumbered(engine, where, kErrValue, "cVersion must be \"1.1\" or \"1.2\"");
  }
  Entry(record, "version") = CAgg(version);
  return true;
}

}  // namespace

bool RequestMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "request";
  CallArguments a(engine);
  QSHFTArgSpec specs[] = {
      {"cURL", kQSHFTString, 0, a.url.handle()},
      {"oRequest", kQSHFTAnyType, 0, a.request.handle()},
      {"oAsync", kQSHFTObjectType, kQSHFTOptionalArg, a.async.handle()},
      {"cAction", kQSHFTString, kQSHFTOptionalArg, a.action.handle()},
      {"bEncoded", kQSHFTBoolean, kQSHFTOptionalArg, a.encoded.handle()},
      {"cNamespace", kQSHFTString, kQSHFTOptionalArg, a.nameSpace.handle()},
      {"oReqHeader", kQSHFTAnyType, kQSHFTOptionalArg, a.reqHeader.handle()},
      {"oRespHeader", kQSHFTObjectType, kQSHFTOptionalArg, a.respHeader.handle()},
      {"cVersion", kQSHFTString, kQSHFTOptionalArg, a.version.handle()},
      {"oAuthenticate", kQSHFTObjectType, kQSHFTOptionalArg, a.authenticate.handle()},
      {"cResponseStyle", kQSHFTString, kQSHFTOptionalArg, a.responseStyle.handle()},
      {"cRequestStyle", kQSHFTString, kQSHFTOptionalArg, a.requestStyle.handle()},
      {"cContentType", kQSHFTString, kQSHFTOptionalArg, a.contentType.handle()},
      {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, kWhere, args, specs)) return false;
  CAgg record;
  bool filled = false;
  if (const std::int32_t code =
          CatchHostError([&] { filled = FillRecord(engine, kWhere, a, record); }))
    return ThrowNumbered(engine, kWhere, kErrValue, HostErrorText(code));
  if (!filled) return false;
  if (Given(a.async)) {
    const QSHFTObject handler = QS().ValueAsObject(a.async.handle());
    StartScriptAsyncRequest(std::move(record), handler);
    QS().ReleaseObject(handler);
    return true;
  }
  if (!ExecuteSOAPRequest(record)) return ThrowSOAPError(engine, kWhere, Entry(record, "response"));
  if (Given(a.respHeader)) {
    const QSHFTObject target = QS().ValueAsObject(a.respHeader.handle());
    ClearScriptObjectProperties(target);
    CAgg& header = Entry(record, "header");
    if (IsDictionary(header)) SetScriptObjectProperties(target, header);
    QS().ReleaseObject(target);
  }
  CAggToQSValue(result, Entry(record, "response"));
  return true;
}

bool ResponseMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kWhere = "response";
  CallArguments a(engine);
  QSHFTArgSpec specs[] = {
      {"cURL", kQSHFTString, 0, a.url.handle()},
      {"oRequest", kQSHFTAnyType, 0, a.request.handle()},
      {"cAction", kQSHFTString, kQSHFTOptionalArg, a.action.handle()},
      {"bEncoded", kQSHFTBoolean, kQSHFTOptionalArg, a.encoded.handle()},
      {"cNamespace", kQSHFTString, kQSHFTOptionalArg, a.nameSpace.handle()},
      {"oReqHeader", kQSHFTAnyType, kQSHFTOptionalArg, a.reqHeader.handle()},
      {"cVersion", kQSHFTString, kQSHFTOptionalArg, a.version.handle()},
      {"oAuthenticate", kQSHFTObjectType, kQSHFTOptionalArg, a.authenticate.handle()},
      {"cRequestStyle", kQSHFTString, kQSHFTOptionalArg, a.requestStyle.handle()},
      {"cContentType", kQSHFTString, kQSHFTOptionalArg, a.contentType.handle()},
      {nullptr, 0, 0, nullptr}};
  if (!ParseArgs(engine, kWhere, args, specs)) return false;
  CAgg record;
  bool filled = false;
  if (const std::int32_t code =
          CatchHostError([&] { filled = FillRecord(engine, kWhere, a, record); }))
    return ThrowNumbered(engine, kWhere, kErrValue, HostErrorText(code));
  if (!filled) return false;
  Entry(record, "Message") = CAgg(true);
  if (!ExecuteSOAPRequest(record)) return ThrowSOAPError(engine, kWhere, Entry(record, "response"));
  return true;
}

}  // namespace vidadi::soap
