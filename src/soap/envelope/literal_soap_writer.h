#pragma once
// The literal writer: element content as plain text, no type attributes,
// a default namespace on the operation element, and "soapAttributes" for
// extra attributes.

#include "soap/envelope/soap_writer.h"

namespace vidadi::soap {

class CLiteralSOAPWriter : public CSOAPWriter {
 public:
  using CSOAPWriter::CSOAPWriter;
  WriterStyle GetStyle() const override { return kLiteralStyle; }
  SXStream Write() override { return WriteEnvelope(false); }
  void SetNamespace(const std::string& nameSpace) override { defaultNamespace_ = nameSpace; }

 protected:
  void WriteValue(CAgg& value, CAggElement& element, std::int32_t depth, bool inHeader) override;

 private:
  void WriteDictionary(CAgg& value, CAggElement& element, std::int32_t depth, bool inHeader);
  void WriteItems(CAggArray& items, CAggElement& element, std::int32_t depth, bool inHeader);

  std::string defaultNamespace_;
};

}  // namespace vidadi::soap
