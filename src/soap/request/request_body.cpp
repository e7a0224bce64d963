#include "soap/request/request_body.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"

namespace vidadi::soap {

namespace {

constexpr const char* kEnvelopeType = "text/xml; charset=UTF-8";
constexpr const char* kAttachmentType = "application/octet-stream";
constexpr const char* kBinary = "binary";

bool IsAttachment(CAgg& value) {
  CAgg* marker = FindMember(value, "soapAttachment");
  CAgg* content = FindMember(value, "soapValue");
  if (marker == nullptr || content == nullptr || content->GetKind() != kAggStream) return false;
  CAgg copy(*marker);
  return copy.AsBool();
}

/// Finds attachments below the value; with a writer, moves them into it.
bool SearchAttachments(CAgg& value, const std::string& name, CMultipartWriter* writer) {
  if (value.GetKind() == kAggArray) {
    bool found = false;
    for (CAgg& item : value.AsArray()) found = SearchAttachments(item, name, writer) || found;
    return found;
  }
  if (!IsDictionary(value)) return false;
  if (IsAttachment(value)) {
    if (writer != nullptr) {
      const std::string id =
          writer->AddAttachment(name, kAttachmentType, kBinary, *FindMember(value, "soapValue"));
      MemberNamed(value, "soapHREF") = TextValue("cid:" + id);
      RemoveMember(value, "soapValue");
    }
    return true;
  }
  bool found = false;
  ForEachMember(value, [&](const std::string& key, CAgg& member) {
    found = SearchAttachments(member, key, writer) || found;
  });
  return found;
}

}  // namespace

bool BuildRequestBody(CAgg& record, bool asynchronous, RequestBody& body) {
  const std::string style = MessageStyle(record);
  const WriterStyle kind = style == "Raw"                 ? kRawStyle
                           : EntryBool(record, "encoded") ? kEncodedStyle
                                                          : kLiteralStyle;
  CAgg& request = Entry(record, "request");
  std::unique_ptr<CMultipartWriter> multipart;
  if (style != "XML" && (asynchronous || kind != kRawStyle) &&
      SearchAttachments(request, "", nullptr)) {
    multipart = std::make_unique<CMultipartWriter>();
    SearchAttachments(request, "", multipart.get());
  }
  const std::unique_ptr<CSOAPWriter> writer = NewSOAPWriter(kind, Entry(record, "header"), request);
  writer->SetParamOrder(Entry(record, "paramOrder"));
  writer->SetNamespace(EntryText(record, "nameSpace"));
  writer->SetVersion(EntryText(record, "version") == "1" ? kSoap12 : kSoap11);
  SXStream envelope = nullptr;
  CatchHostError([&] { envelope = writer->Write(); });  // the writer keeps why
  if (writer->HasError() || envelope == nullptr) {
    DescribeError(record, "SOAPError", CAgg(writer->GetErrorCode()), writer->GetErrorText());
    return false;
  }
  CAgg envelopeValue = OwnedStreamValue(envelope);
  body.soap = kind != kRawStyle;
  if (multipart) {
    const std::string root = multipart->AddRootPart(kEnvelopeType, kBinary, envelopeValue);
    multipart->SetStart(root);
    body.multipart = std::move(multipart);
    return true;
  }
  std::string contentType = EntryText(record, "ContentType");
  if (contentType.empty() && body.soap) contentType = kEnvelopeType;
  // The single part's stream goes to the HTTP layer, which closes it.
  envelopeValue.SetStreamKind(0);
  body.single = std::make_unique<CSinglePartWriter>(contentType, envelope);
  return true;
}

}  // namespace vidadi::soap
