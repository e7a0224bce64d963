#pragma once
// The SOAP-encoded writer: every value typed with xsi:type, arrays typed
// SOAP-ENC:Array with their item type and count, empty values xsi:nil, and
// an operation's parameters in the order the call gives.

#include <vector>

#include "soap/envelope/soap_writer.h"

namespace vidadi::soap {

class CEncodedSOAPWriter : public CSOAPWriter {
 public:
  using CSOAPWriter::CSOAPWriter;
  WriterStyle GetStyle() const override { return kEncodedStyle; }
  SXStream Write() override { return WriteEnvelope(true); }
  void SetParamOrder(const CAgg& order) override;

 protected:
  void WriteValue(CAgg& value, CAggElement& element, std::int32_t depth, bool inHeader) override;

 private:
  void WriteDictionary(CAgg& value, CAggElement& element, std::int32_t depth, bool inHeader);
  void WriteMember(const std::string& key, CAgg& member, CAggElement& element, std::int32_t depth,
                   bool inHeader);

  std::vector<std::string> paramOrder_;
};

}  // namespace vidadi::soap
