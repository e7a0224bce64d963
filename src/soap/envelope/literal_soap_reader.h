#pragma once
// The literal reader: every value stays text. In XML style the result is
// the last Body element as XML text; in Message style a tree of element
// descriptions in the vocabulary the writers accept (soapName, soapQName,
// soapAttributes, soapValue).

#include "soap/envelope/soap_reader.h"

namespace vidadi::soap {

class CLiteralSOAPReader : public CSOAPReader {
 public:
  using CSOAPReader::CSOAPReader;

 protected:
  void ReadElement(CompactXMLElement& element, CAgg& out) override;
  CAgg& AddMember(CompactXMLElement& element, CAgg& parent) override;

 private:
  void ReadContent(CompactXMLElement& element, CAgg& out);
};

}  // namespace vidadi::soap
