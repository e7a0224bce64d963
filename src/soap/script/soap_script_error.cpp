/*
 * Turns the description of a failed request into an exception that a script can catch and examine.
 * ThrowSOAPError reads the type first, builds an error object of that name, fills in the fault or
 * status fields through SetProperty and throws last, so the script sees a complete object.
 */
#include "soap/script/soap_script_error.h"

#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"
#include "soap/script/soap_script_support.h"

namespace vidadi::soap {

namespace {

void SetProperty(QSHFTObject object, QSHFTContext engine, const char* name, CAgg value) {
  CQS::Val converted(engine);
  CAggToQSValue(converted.handle(), value);
  QS().PutProperty(object, CQS::Val(engine, name).handle(), converted.handle());
}

}  // namespace

bool ThrowSOAPError(QSHFTContext engine, const char* where, CAgg& description) {
  const std::string type = MessageStyleOf(description, "type");
  const std::string text = EntryText(description, "text");
  // Decided before an error object is made: a description of another type has no fields to fill,
  // so the numbered error carries its text alone.
  if (type != "SOAPError" && type != "NetworkError")
    return ThrowNumbered(engine, where, kErrUnsupported, text);
  CQS::Val error(engine);
  QS().NewErrorObject(engine, type.c_str(), text.c_str(), error.handle());
  const QSHFTObject object = QS().ValueAsObject(error.handle());
  if (type == "SOAPError") {
    SetProperty(object, engine, "faultCode", TextValue(EntryText(description, "error")));
    SetProperty(object, engine, "faultActor", TextValue(EntryText(description, "soapActor")));
    CAgg* detail = FindEntry(description, "soapDetail");
    // A fault without detail still gets a faultDetail property, holding an empty value.
    SetProperty(object, engine, "faultDetail", detail != nullptr ? *detail : CAgg());
  } else {
    CAgg status = Entry(description, "error");
    status.ConvertTo(kAggInt);
    SetProperty(object, engine, "statusCode", status);
  }
  QS().ReleaseObject(object);
  QS().ThrowValue(engine, error.handle());
  return false;
}

}  // namespace vidadi::soap
