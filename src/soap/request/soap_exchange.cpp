#include "soap/request/soap_exchange.h"

#include "core/host/conduit_connections.h"
#include "core/host/host_error.h"
#include "core/text/text_string.h"
#include "net/http/network_texts.h"
#include "soap/envelope/soap_members.h"
#include "soap/envelope/soap_reader.h"
#include "soap/request/soap_request_record.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

constexpr std::size_t kCookieConnection = 2;
constexpr std::int32_t kSendFailed = -1;

std::string StringOf(StringId id) {
  const CTextStringPtr text(LoadLocalizedTextString(id));
  return Utf8Of(text.get());
}

/// The connection of a request, and whether it carries its own credentials.
std::int32_t SelectConnection(CAgg& authenticate, bool& withCredentials) {
  withCredentials =
      !EntryText(authenticate, "Username").empty() && !EntryText(authenticate, "Password").empty();
  if (!withCredentials && !EntryText(authenticate, "Cookies").empty())
    return gConnections.further[kCookieConnection];
  return gConnections.further[0];
}

}  // namespace

SoapExchange::SoapExchange(CAgg record, bool asynchronous) : record_(std::move(record)) {
  ok_ = BuildRequestBody(record_, asynchronous, body_);
}

SoapExchange::~SoapExchange() = default;

std::int32_t SoapExchange::Send(void (*done)(void*), void* doneData) {
  done_ = done;
  doneData_ = doneData;
  CAgg& authenticate = Entry(record_, "authenticate");
  bool withCredentials = false;
  const std::int32_t connection = SelectConnection(authenticate, withCredentials);
  if (withCredentials) credentials_ = authenticate;
  state_ = std::make_unique<HTTPRequestState>(connection <= 0 ? kNoHTTPConnection : connection,
                                              withCredentials ? &credentials_ : nullptr);
  state_->url = EntryText(record_, "URL");
  const std::string verb = EntryText(record_, "Verb");
  if (!verb.empty()) state_->verb = verb;
  state_->oneWay = EntryBool(record_, "Message");
  state_->async = done != nullptr;
  state_->cookies = EntryText(authenticate, "Cookies");
  std::string refused;
  if (body_.soap) {
    CAgg* action = FindEntry(record_, "soapAction");
    // The action is sent without its line breaks: it is one quoted value.
    std::string text = action != nullptr ? TextOf(*action) : std::string();
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    refused = RefusedHeader("SOAPAction", text);
    if (refused.empty()) state_->headers.push_back({"SOAPAction", "\"" + text + "\""});
  } else if (CAgg* headers = FindEntry(record_, "header");
             headers != nullptr && headers->GetKind() == kAggArray) {
    for (CAgg& header : headers->AsArray()) {
      if (FindMember(header, "name") == nullptr || !refused.empty()) continue;
      const std::string name = EntryText(header, "name");
      const std::string value = EntryText(header, "value");
      refused = RefusedHeader(name, value);
      if (refused.empty()) state_->headers.push_back({name, value});
    }
  }
  if (refused.empty()) refused = RefusedRequestHeaders(*state_);
  if (!refused.empty()) {
    // A header that would break the request (a line break in a value) is
    // refused before anything is sent, and the error says which.
    DescribeError(record_, "NetworkError", CAgg(std::int32_t{0}),
                  refused + "; the request was not sent");
    described_ = true;
    return kSendFailed;
  }
  if (body_.soap) {
    reader_ = std::make_unique<CXMLResponseReader>();
    auto parts = std::make_unique<CMultipartReader>();
    const ReplyMeter meter;
    parts->SetLimit(meter.limit(), meter.Refusal());
    parts_ = parts.get();
    state_->parts = std::move(parts);
  } else {
    reader_ = std::make_unique<CRawResponseReader>();
  }
  std::int32_t status = kSendFailed;
  if (CatchHostError([&] { status = SendRequest(*state_, body_.writer(), &OnBlock, this); }) != 0)
    status = kSendFailed;
  sendStatus_ = status;
  return status;
}

bool SoapExchange::WillCallBack() const {
  return state_ && state_->async && sendStatus_ == 0 && state_->connection != kNoHTTPConnection;
}

std::int32_t SoapExchange::status() const {
  if (!state_) return kSendFailed;
  if (state_->async && sendStatus_ == 0) return state_->status;
  return sendStatus_;
}

bool SoapExchange::OnBlock(SXFile, const char* bytes, std::size_t length, void* data,
                           std::int32_t networkError) {
  auto& self = *static_cast<SoapExchange*>(data);
  if (self.ended_) return false;
  self.reader_->SetStatus(self.state_->status);
  self.replyBytes_ += length;
  const bool goOn = self.reader_->Consume(bytes, length) && networkError == 0;
  // A reader that stops early (a reply too large, or not XML) ends the
  // request as surely as the last block: no final call follows then.
  if (length == 0 || !goOn) {
    self.ended_ = true;
    if (self.done_ != nullptr) self.done_(self.doneData_);
  }
  return goOn;
}

bool SoapExchange::Finish(std::int32_t status, bool asynchronous) {
  if (!ok_ || described_) return false;
  // A reply in parts that passed the largest reply says so, whatever the
  // transfer then made of it.
  if (parts_ != nullptr && state_->parts && parts_->OverLimit()) {
    DescribeError(record_, "SOAPError", CAgg(std::int32_t{0}), parts_->GetErrorText());
    return false;
  }
  if (state_->oneWay) {
    if (status > 0) return true;
    // A message that reached nobody is a failure, not a success.
    DescribeError(record_, "NetworkError", CAgg(state_->networkError),
                  Utf8Of(CTextStringPtr(NetworkErrorText(state_->networkError)).get()));
    return false;
  }
  if (status >= 300 && status <= 399) {
    DescribeError(record_, "NetworkError", CAgg(status), StringOf(IDS_SERVICE_MOVED));
    return false;
  }
  if (status >= 400 && status <= 499) {
    const StringId text = status == 401 || status == 403 || status == 407 ? IDS_UNAUTHORIZED
                          : status == 404                                 ? IDS_SERVICE_MISSING
                                                                          : IDS_NETWORK_GENERAL;
    DescribeError(record_, "NetworkError", CAgg(status), StringOf(text));
    return false;
  }
  if (status >= 500 && replyBytes_ == 0) {
    // A server error with nothing to read is a failure of HTTP, not a
    // reply that failed to parse.
    DescribeError(
        record_, "NetworkError", CAgg(status),
        Utf8Of(CTextStringPtr(LoadLocalizedTextString(HTTPStatusStringId(status))).get()));
    return false;
  }
  if (status <= 0 || state_->connection == kNoHTTPConnection) {
    const std::int32_t code = state_->networkError != 0 ? state_->networkError : status;
    // The host's own reason says more than the code's text: that the
    // script's time limit, not the server's silence, ended the wait.
    std::string text = Utf8Of(CTextStringPtr(NetworkErrorText(code)).get());
    if (!state_->networkReason.empty()) text += " " + state_->networkReason;
    DescribeError(record_, "NetworkError", CAgg(code), text);
    return false;
  }
  reader_->SetStatus(status);
  if (reader_->HasError()) {
    DescribeError(record_, "SOAPError", reader_->ErrorCode(), reader_->ErrorText());
    return false;
  }
  if (reader_->IsRaw()) {
    Entry(record_, "response") = static_cast<CRawResponseReader&>(*reader_).TakeBody();
    return true;
  }
  return DecodeSoap(asynchronous);
}

bool SoapExchange::DecodeSoap(bool asynchronous) {
  // The reader takes the tree over: a copy would hold the reply twice.
  auto& parsed = static_cast<CXMLResponseReader&>(*reader_);
  const std::string style = MessageStyle(record_);
  const std::unique_ptr<CSOAPReader> reader =
      NewSOAPReader(EntryBool(record_, "encoded"), parsed.TakeDocument());
  reader->SetXMLStyle(style == "XML");
  if (!asynchronous) reader->SetMessageStyle(style == "Message");
  CAgg header, response;
  CPartResolver* resolver = state_->multipartReply ? parts_ : nullptr;
  if (CatchHostError([&] {
        header = reader->ReadHeader();
        response = reader->ReadBody(resolver);
      }) != 0) {
    DescribeError(record_, "SOAPError", CAgg(std::int32_t{0}), StringOf(IDS_SOAP_NOT_ENVELOPE));
    return false;
  }
  if (reader->HasError()) {
    DescribeError(record_, "SOAPError", CAgg(std::int32_t{0}), reader->GetErrorText());
    return false;
  }
  if (reader->HasFault()) {
    const std::string message =
        reader->GetFaultString().empty() ? reader->GetFaultCode() : reader->GetFaultString();
    if (asynchronous) {
      DescribeError(record_, "SOAPError", TextValue(message), message);
      CAgg& description = Entry(record_, "response");
      Entry(description, "faultCode") = TextValue(reader->GetFaultCode());
      Entry(description, "faultActor") = TextValue(reader->GetFaultActor());
      Entry(description, "faultDetail") = reader->GetFaultDetail();
    } else {
      DescribeError(record_, "SOAPError", TextValue(reader->GetFaultCode()), message);
      CAgg& description = Entry(record_, "response");
      Entry(description, "soapActor") = TextValue(reader->GetFaultActor());
      Entry(description, "soapDetail") = reader->GetFaultDetail();
    }
    return false;
  }
  Entry(record_, "header") = header;
  Entry(record_, "response") = response;
  // The reply's part streams live as long as the values that refer to them.
  keptParts_ = std::move(state_->parts);
  return true;
}

}  // namespace vidadi::soap
