#pragma once
// The SOAP-encoded reader: values converted by their xsi:type, arrays by
// SOAP-ENC:Array, multi-reference values (id and href) kept in an id table
// and put in place when the Body has been read.

#include "core/agg/agg_containers.h"
#include "soap/envelope/soap_reader.h"

namespace vidadi::soap {

class CEncodedSOAPReader : public CSOAPReader {
 public:
  using CSOAPReader::CSOAPReader;

  /// Converts a text value by the local name of its type: int, float,
  /// boolean, dateTime, base64 and base64Binary, hexBinary; anything else
  /// stays text.
  static void ConvertTyped(CAgg& value, const std::string& type);
  /// The element's xsi:type (the 2001 namespace, else the 1999 one).
  static std::string GetXsiType(const CompactXMLElement& element);

 protected:
  void ReadElement(CompactXMLElement& element, CAgg& out) override;
  CAgg& AddMember(CompactXMLElement& element, CAgg& parent) override;
  bool HasId(const std::string& id) override;
  CAgg GetById(const std::string& id) override;

 private:
  CAgg ids_;  // text-keyed: id (without "#") to the value read from its element
};

}  // namespace vidadi::soap
