#pragma once
// CSOAPWriter: turns a request's header and body values into the text of a
// SOAP envelope (or, for the raw writer, into the body bytes themselves).
//
// A writer serves one message: made with copies of the two values,
// configured, asked once for its stream. Dictionary members whose names
// start with "soap" steer it (see IsReservedKey); a bad one stops Write with
// host error -1 and leaves its text in GetErrorText, and nothing is sent.
// The returned stream produces the envelope on demand and owns its tree.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "soap/xml/agg_element.h"
#include "string_ids.h"
#include "verd_types.h"

namespace vidadi::soap {

/// The style numbers that pick a writer.
enum WriterStyle : std::int32_t { kRawStyle = 0, kEncodedStyle = 1, kLiteralStyle = 2 };
/// SOAP versions as the request record numbers them.
enum SoapVersion : std::int32_t { kSoap11 = 0, kSoap12 = 1 };

/// A qualified name split into namespace URI (empty for none) and local name.
struct SplitName {
  std::string nameSpace;
  std::string local;
};

class CSOAPWriter {
 public:
  CSOAPWriter(const CAgg& header, const CAgg& request);
  virtual ~CSOAPWriter() = default;
  CSOAPWriter(const CSOAPWriter&) = delete;
  CSOAPWriter& operator=(const CSOAPWriter&) = delete;

  virtual WriterStyle GetStyle() const = 0;
  /// The message as a new read stream (the caller closes it). Raises host
  /// error -1 when a control key is bad; see GetErrorText.
  virtual SXStream Write() = 0;
  /// The order of an encoded operation's parameters (texts); others ignore it.
  virtual void SetParamOrder(const CAgg& /*order*/) {}
  /// The default namespace of a literal operation; others ignore it.
  virtual void SetNamespace(const std::string& /*nameSpace*/) {}
  void SetVersion(SoapVersion version) { version_ = version; }

  bool HasError() const { return !errorText_.empty(); }
  std::int32_t GetErrorCode() const { return 0; }  // errors are told by text
  const std::string& GetErrorText() const { return errorText_; }

  /// "soapName" ... "soapParameterOrder", and in a header "soapActor" and
  /// "soapMustUnderstand": keys that steer and are never written as elements.
  static bool IsReservedKey(const std::string& key, bool inHeader);
  /// Cut at the last colon; a text before it of exactly "xsd" or "xsi" keeps
  /// the whole text as the local name.
  static SplitName SplitQName(const std::string& qualified);
  /// ISO 8601 with milliseconds and the zone ("Z" or +hh:mm).
  static std::string DateText(const DateTimeRec& date);

 protected:
  /// Builds Envelope, Header (when there is one) and Body, and opens the
  /// writer's stream over them.
  SXStream WriteEnvelope(bool encoded);
  virtual void WriteValue(CAgg& /*value*/, CAggElement& /*element*/, std::int32_t /*depth*/,
                          bool /*inHeader*/) {}
  void WriteHeaderAttributes(CAgg& value, CAggElement& element, std::int32_t depth);

  /// "ns0", "ns1", ... in the order asked for; never reused.
  std::string NewPrefix();
  /// Names the element; a namespace gets a fresh prefix declared on it.
  void SetElementName(CAggElement& element, const std::string& qualified);
  /// The name "soapQName" gives: {namespace, local} joined by ":".
  std::string QNameMember(CAgg& value);
  SplitName XsiTypeName(CAgg& value);
  void SetXsiType(CAggElement& element, const SplitName& type);
  void WriteArrayType(CAggElement& element, CAggArray& items);
  const char* EncodingStyleUri() const;

  /// Records the message of the string and raises host error -1.
  [[noreturn]] void Fail(StringId message);

  CAgg header_;
  CAgg request_;
  SoapVersion version_ = kSoap11;

 private:
  std::int32_t prefixCounter_ = 0;
  std::string errorText_;
};

/// The writer of a style: raw, encoded or literal.
std::unique_ptr<CSOAPWriter> NewSOAPWriter(WriterStyle style, const CAgg& header,
                                           const CAgg& request);

}  // namespace vidadi::soap
