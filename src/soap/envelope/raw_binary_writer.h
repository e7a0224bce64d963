#pragma once
// The raw writer: the request value's bytes as they are, without an
// envelope; the header value is not part of the body.

#include "soap/envelope/soap_writer.h"

namespace vidadi::soap {

class CRawBinaryWriter : public CSOAPWriter {
 public:
  using CSOAPWriter::CSOAPWriter;
  WriterStyle GetStyle() const override { return kRawStyle; }
  /// A stream over the request stream (which stays its holders'), or over a
  /// copy of the request's text when it is no stream.
  SXStream Write() override;
};

}  // namespace vidadi::soap
