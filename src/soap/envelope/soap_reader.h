#pragma once
// CSOAPReader: reads a parsed SOAP response (a compact tree, see
// compact_xml_tree.h) into the values a script gets: the Body's content, the
// Header's content and the fields of a fault.
//
// Every Fault element is a fault, in SOAP 1.1 form (faultcode, faultstring,
// faultactor, detail) or 1.2 form (Code/Value, Reason/Text, Role or Node,
// Detail), even with an empty message. References between values ("#id"
// and "cid:") are resolved after the Body was read; a reference cycle, or
// more expansion than kMaxExpansions, stops reading with an error (HasError).
// A root outside the SOAP envelope namespaces raises host error -1. Asked
// for as XML (SetXMLStyle), either reader answers the Body's last element
// as a stream of its XML text, undecoded.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "soap/envelope/soap_writer.h"
#include "soap/mime/part_resolver.h"
#include "soap/xml/compact_xml_tree.h"

namespace vidadi::soap {

class CSOAPReader {
 public:
  /// How many references one response may expand: more is damage or abuse.
  static constexpr std::int32_t kMaxExpansions = 100000;
  /// About the bytes those expansions may copy, and how deep references
  /// may lead through one another.
  static constexpr std::int64_t kMaxExpandedWeight = std::int64_t{64} << 20;
  static constexpr std::size_t kMaxReferenceDepth = 256;

  /// The reader keeps the tree (and so do the XML texts it gives).
  explicit CSOAPReader(CompactXMLTree document);
  virtual ~CSOAPReader() = default;
  CSOAPReader(const CSOAPReader&) = delete;
  CSOAPReader& operator=(const CSOAPReader&) = delete;

  CAgg ReadHeader();
  /// The resolver (may be null) answers "cid:" references.
  CAgg ReadBody(CPartResolver* resolver);

  bool HasFault() const { return faultSeen_; }
  const std::string& GetFaultString() const { return faultString_; }
  const std::string& GetFaultActor() const { return faultActor_; }
  const std::string& GetFaultCode() const { return faultCode_; }
  CAgg GetFaultDetail() const { return faultDetail_; }

  bool HasError() const { return !errorText_.empty(); }
  const std::string& GetErrorText() const { return errorText_; }
  std::int32_t GetErrorCode() const { return 0; }

  void SetXMLStyle(bool on) { xmlStyle_ = on; }
  void SetMessageStyle(bool on) { messageStyle_ = on; }
  SoapVersion version() const { return version_; }

 protected:
  virtual void ReadElement(CompactXMLElement& element, CAgg& out) = 0;
  virtual CAgg& AddMember(CompactXMLElement& element, CAgg& parent) = 0;
  virtual bool HasId(const std::string& /*id*/) { return false; }
  virtual CAgg GetById(const std::string& /*id*/) { return CAgg(); }

  /// The element's children in document order: each child element to
  /// `onElement`, the text of each text node to `onText`; others skipped.
  static void ForEachChild(CompactXMLElement& element,
                           const std::function<void(CompactXMLElement& child)>& onElement,
                           const std::function<void(CAgg& text)>& onText);

  bool ReadFault(CompactXMLElement& element);
  void ResolveRefs(CAgg& value, CPartResolver* resolver);
  const std::shared_ptr<const CompactXMLTree>& document() const { return document_; }

  /// A member of a dictionary under a key, made when missing, or, when the
  /// parent's only member has that key already, a new element after it
  /// (the parent becoming an array). `made` tells whether it is new.
  static CAgg& MemberOrRepeat(CAgg& parent, const std::string& key, bool& made);

  bool xmlStyle_ = false;
  bool messageStyle_ = false;

 private:
  void CheckEnvelope(CompactXMLElement& root);
  void ReadFault12(CompactXMLElement& fault);

  void Fail(const std::string& why);

  std::shared_ptr<const CompactXMLTree> document_;
  std::string errorText_;
  std::string faultString_;
  std::string faultActor_;
  std::string faultCode_;
  CAgg faultDetail_;
  bool faultSeen_ = false;
  SoapVersion version_ = kSoap11;
  std::vector<std::string> resolving_;  // the ids being expanded, outermost first
  std::int32_t expansions_ = 0;
  std::int64_t expandedWeight_ = 0;
};

/// The reader for a call: encoded when the call was encoded, else literal.
std::unique_ptr<CSOAPReader> NewSOAPReader(bool encoded, CompactXMLTree document);

/// Helpers of the readers over element views, in UTF-8.
inline std::string LocalNameOf(const CompactXMLElement& element) { return element.LocalName(); }
inline std::string NameSpaceOf(const CompactXMLElement& element) { return element.NameSpace(); }
inline std::string AttributeOf(const CompactXMLElement& element, const std::string& key) {
  return element.Attribute(key);
}
inline std::string TextContentOf(const CompactXMLElement& element) { return element.Text(); }

}  // namespace vidadi::soap
