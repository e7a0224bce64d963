// SOAP.request and SOAP.response: the arguments made a request record,
// run synchronously or handed to an asynchronous handler.
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/script/script_aggregate.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_executor.h"
#include "soap/request/soap_request_record.h"
#include "soap/script/soap_methods.h"
#include "soap/script/soap_script_error.h"
#include "soap/script/soap_script_support.h"

namespace vidadi::soap {

namespace {

// The script values of one call. ParseArgs fills them through the handles in RunRequest's argument
// table, so this object must outlive both that table and FillRecord.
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
bool FillRecord(QSHFTContext engine, QSHFTObject self, const char* where, CallArguments& a,
                CAgg& record) {
  const std::string url = a.url.GetStdString();
  // Checked before anything is stored. As both ways of running a request come after FillRecord, a
  // refused address is never contacted.
  if (!CheckAccess(engine, self, where, url)) return false;
  Entry(record, "URL") = TextValue(url);
  // "JS" stands unless something below replaces it. A cResponseStyle other than XML or Message is
  // passed over without an error.
  Entry(record, "messageStyle") = CAgg(gHost.core->InternAtom("JS"));
  if (Given(a.responseStyle)) {
    const std::string style = a.responseStyle.GetStdString();
    if (style == "XML" || style == "Message")
      Entry(record, "messageStyle") = CAgg(gHost.core->InternAtom(style.c_str()));
  }
  if (Given(a.requestStyle)) {
    // A raw post goes only to the server the document came from.
    if (!SameOriginAsDocument(engine, url))
      return ThrowNumbered(engine, where, kErrValue,
                           "cRequestStyle needs a document opened from the server of " + url);
    if (a.requestStyle.GetStdString() == "RawPost") {
      // Raw replaces the style that cResponseStyle may have chosen, so this step has to come after
      // that one.
      Entry(record, "messageStyle") = CAgg(gHost.core->InternAtom("Raw"));
      Entry(record, "Verb") = TextValue("POST");
    }
  }
  if (Given(a.contentType)) {
    const std::string type = a.contentType.GetStdString();
    // The text is meant for one header line of the HTTP request, and a line break would end that
    // line early.
    if (type.find_first_of("\r\n") != std::string::npos)
      return ThrowNumbered(engine, where, kErrValue, "cContentType holds a line break");
    // An empty text counts as not given.
    if (!type.empty()) Entry(record, "ContentType") = TextValue(type);
  }
  // Optional entries are stored only when given, so a lookup with FindEntry can tell a missing one
  // from an empty one.
  if (Given(a.reqHeader)) Entry(record, "header") = ValueOf(a.reqHeader);
  if (Given(a.authenticate)) Entry(record, "authenticate") = ValueOf(a.authenticate);
  Entry(record, "request") = ValueOf(a.request);
  Entry(record, "response").AsStringDict();
  // Encoding is on unless the script turns it off.
  const bool encoded = !Given(a.encoded) || a.encoded.GetBool();
  CAgg& order = Entry(record, "paramOrder");
  // The entry becomes an array in any case and stays empty unless an encoded request brings its
  // own order. For {a: 1, b: 2, soapParameterOrder: [b, a]} it becomes [b, a]; a
  // soapParameterOrder that is no array is ignored.
  order.AsArray();
  if (encoded) {
    if (CAgg* given = FindMember(Entry(record, "request"), "soapParameterOrder"))
      if (given->GetKind() == kAggArray) order = *given;
  }
  Entry(record, "soapAction") = TextValue(Given(a.action) ? a.action.GetStdString() : "");
  Entry(record, "encoded") = CAgg(encoded);
  if (Given(a.nameSpace)) Entry(record, "nameSpace") = TextValue(a.nameSpace.GetStdString());
  // Stays 0 without cVersion or with "1.1", and becomes 1 with "1.2". Other texts throw, "1" and
  // "2.0" among them.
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

/// Both methods: SOAP.request (a reply wanted, perhaps asynchronously) and
/// SOAP.response (a one-way message, which takes fewer arguments).
bool RunRequest(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                bool oneWay) {
  const char* where = oneWay ? "response" : "request";
  CallArguments a(engine);
  struct Argument {
    QSHFTArgSpec spec;
    // Set for the arguments that make sense only when a reply is awaited; SOAP.response does not
    // take them.
    bool replyOnly;
  };
  const Argument all[] = {
      {{"cURL", kQSHFTString, 0, a.url.handle()}, false},
      {{"oRequest", kQSHFTAnyType, 0, a.request.handle()}, false},
      {{"oAsync", kQSHFTObjectType, kQSHFTOptionalArg, a.async.handle()}, true},
      {{"cAction", kQSHFTString, kQSHFTOptionalArg, a.action.handle()}, false},
      {{"bEncoded", kQSHFTBoolean, kQSHFTOptionalArg, a.encoded.handle()}, false},
      {{"cNamespace", kQSHFTString, kQSHFTOptionalArg, a.nameSpace.handle()}, false},
      {{"oReqHeader", kQSHFTAnyType, kQSHFTOptionalArg, a.reqHeader.handle()}, false},
      {{"oRespHeader", kQSHFTObjectType, kQSHFTOptionalArg, a.respHeader.handle()}, true},
      {{"cVersion", kQSHFTString, kQSHFTOptionalArg, a.version.handle()}, false},
      {{"oAuthenticate", kQSHFTObjectType, kQSHFTOptionalArg, a.authenticate.handle()}, false},
      {{"cResponseStyle", kQSHFTString, kQSHFTOptionalArg, a.responseStyle.handle()}, true},
      {{"cRequestStyle", kQSHFTString, kQSHFTOptionalArg, a.requestStyle.handle()}, false},
      {{"cContentType", kQSHFTString, kQSHFTOptionalArg, a.contentType.handle()}, false},
  };
  std::vector<QSHFTArgSpec> specs;
  // SOAP.request takes all 13 arguments and SOAP.response 10 of them, so cAction is fourth in one
  // list and third in the other. The values left out keep their initial state, and FillRecord sees
  // them as not given.
  for (const Argument& argument : all)
    if (!oneWay || !argument.replyOnly) specs.push_back(argument.spec);
  // The entry with a null name marks the end of the list, as ParseArgs is told no length.
  specs.push_back({nullptr, 0, 0, nullptr});
  if (!ParseArgs(engine, where, args, specs.data())) return false;
  CAgg record;
  bool filled = false;
  // A host error raised while filling is turned into a script error here. When FillRecord itself
  // answers false it has already thrown, so nothing is thrown a second time.
  if (const std::int32_t code =
          CatchHostError([&] { filled = FillRecord(engine, self, where, a, record); }))
    return ThrowNumbered(engine, where, kErrValue, HostErrorText(code));
  if (!filled) return false;
  if (oneWay) {
    // Marks the message as one-way. On success the method returns true and leaves the result
    // unset.
    Entry(record, "Message") = CAgg(true);
    if (!ExecuteSOAPRequest(record))
      return ThrowSOAPError(engine, where, Entry(record, "response"));
    return true;
  }
  if (Given(a.async)) {
    const QSHFTObject handler = QS().ValueAsObject(a.async.handle());
    // The asynchronous run holds the handler itself, so the reference taken here can go at once.
    // The record is moved away and must not be used afterwards. oRespHeader is not filled on this
    // path, because the reply's header goes to the handler.
    StartScriptAsyncRequest(std::move(record), handler);
    QS().ReleaseObject(handler);
    return true;
  }
  // After a failure "response" holds the error description instead of a reply, and the script
  // error is made from it.
  if (!ExecuteSOAPRequest(record)) return ThrowSOAPError(engine, where, Entry(record, "response"));
  if (Given(a.respHeader)) {
    const QSHFTObject target = QS().ValueAsObject(a.respHeader.handle());
    // Emptied first, so that properties from an earlier reply do not remain. If this reply brought
    // no header dictionary, the object stays empty.
    ClearScriptObjectProperties(target);
    CAgg& header = Entry(record, "header");
    if (IsDictionary(header)) SetScriptObjectProperties(target, header);
    QS().ReleaseObject(target);
  }
  CAggToQSValue(result, Entry(record, "response"));
  return true;
}

}  // namespace

bool RequestMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                   void*) {
  return RunRequest(engine, self, args, result, false);
}

bool ResponseMethod(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                    void*) {
  return RunRequest(engine, self, args, result, true);
}

}  // namespace vidadi::soap
