#pragma once
// Helpers of the SOAP tests: values built from UTF-8, streams read whole,
// documents parsed as replies are.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "soap/envelope/owned_bytes_stream.h"
#include "soap/envelope/soap_members.h"
#include "soap/envelope/soap_reader.h"
#include "soap/xml/compact_xml_builder.h"
#include "soap/xml/xml_text.h"
#include "tests/support/live_host.h"

namespace vidadi::soap_testing {

class SoapTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

inline CAgg Text(const std::string& utf8) { return soap::TextValue(utf8); }

inline CAgg& Member(CAgg& dict, const std::string& key) { return soap::MemberNamed(dict, key); }

/// The stream read to its end, then closed when `close` is set.
inline std::string ReadAll(SXStream stream, bool close = true, std::size_t piece = 4096) {
  std::string out;
  std::string buffer(piece, '\0');
  for (;;) {
    const std::size_t n = gHost.support->ReadFile(buffer.data(), 1, piece, stream);
    if (n == 0) break;
    out.append(buffer, 0, n);
  }
  if (close) gHost.support->CloseStream(stream);
  return out;
}

/// A stream value over a copy of the bytes.
inline CAgg BytesStream(const std::string& bytes) {
  return soap::OwnedStreamValue(soap::OpenOwnedBytesStream(bytes));
}

/// A reader of the document parsed as a reply is; fails the test when it does not parse.
inline std::unique_ptr<soap::CSOAPReader> ReaderOf(bool encoded, const std::string& document) {
  CCompactXMLBuilder builder;
  EXPECT_EQ(builder.ParseChunk(document.data(), static_cast<std::int32_t>(document.size()), true),
            1)
      << document;
  return soap::NewSOAPReader(encoded, builder.TakeTree());
}

}  // namespace vidadi::soap_testing
