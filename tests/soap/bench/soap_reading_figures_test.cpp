// The reading figure that scripts/bench reports: a 10 MB multipart SOAP
// reply (an envelope holding 5 MB of base64 text beside a 5 MB attachment)
// read into values, against expat parsing the same bytes, and the memory the
// reading takes. Disabled in test runs; the bench runs it.
#include <expat.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "soap/envelope/encoded_soap_reader.h"
#include "soap/mime/multipart_reader.h"
#include "soap/xml/compact_xml_builder.h"
#include "tests/soap/envelope/soap_test_support.h"

namespace vidadi {
namespace {

using namespace soap;
using namespace soap_testing;

using SoapReadingFigures = SoapTest;

// The 5 MB unit used for both halves of the reply: 5 << 20 is 5,242,880 bytes.
constexpr std::size_t kHalf = 5u << 20;
constexpr std::size_t kBlock = 64 * 1024;

// Encodes whole groups of three bytes and adds no padding; one or two bytes left at the end are
// dropped. Writing the bound as i + 2 < size() also handles an empty input, where size() - 2 would
// wrap around.
std::string Base64(const std::string& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    // Three bytes make one 24-bit number, read out six bits at a time from the top: 4D 61 6E gives
    // 19 first, which is 'T', and the four letters come out as TWFu.
    const unsigned v = (b(0) << 16) | (b(1) << 8) | b(2);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
  }
  return out;
}

// A high-water mark in kilobytes on Linux. It never falls when memory is freed, so only the
// difference between two calls tells anything.
long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

TEST_F(SoapReadingFigures, DISABLED_ReadingAReplyWithAnAttachment) {
  std::string blob(kHalf, '\0');
  // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, byte 256 is 1.
  // Neighbouring bytes differ by 7 or 8 modulo 256, so CR followed by LF cannot occur and the blob
  // cannot hold a boundary line.
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>(i * 7 + i / 251);
  // Three quarters of kHalf is 3,932,160 bytes, a multiple of three, so nothing is dropped and the
  // text is exactly kHalf characters long.
  const std::string inline64 = Base64(blob.substr(0, kHalf * 3 / 4));
  const std::string envelope =
      "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><e:Body><r><data "
      "xsi:type=\"xsd:base64Binary\">" +
      inline64 + "</data><att href=\"cid:blob\"/></r></e:Body></e:Envelope>";
  const std::string reply = "--b\r\nContent-ID: <root>\r\nContent-Type: text/xml\r\n\r\n" +
                            envelope + "\r\n--b\r\nContent-ID: <blob>\r\n\r\n" + blob +
                            "\r\n--b--\r\n";
  const std::string type = "multipart/related; start=\"<root>\"; boundary=b";

  // expat over as many bytes: the envelope, and a second document of the
  // attachment's size (the attachment itself is no XML).
  const std::string second = "<a>" + Base64(blob).substr(0, kHalf - 7) + "</a>";
  constexpr int kRuns = 5;  // the fastest of each counts: the machine is shared
  double expat = 1e9;
  std::size_t parsedBytes = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto started = std::chrono::steady_clock::now();
    parsedBytes = 0;
    for (const std::string* document : {&envelope, &second}) {
      // One parser reads one document with one root element, so the second text needs a parser of
      // its own.
      XML_Parser parser = XML_ParserCreate(nullptr);
      for (std::size_t at = 0; at < document->size(); at += kBlock)
        XML_Parse(parser, document->data() + at,
                  static_cast<int>(std::min(kBlock, document->size() - at)), XML_FALSE);
      // The empty final call ends the document. A parser that failed on an earlier block fails
      // here too, so this one check covers the loop above.
      EXPECT_EQ(XML_Parse(parser, nullptr, 0, XML_TRUE), XML_STATUS_OK);
      XML_ParserFree(parser);
      parsedBytes += document->size();
    }
    expat = std::min(expat, Seconds(started));
  }

  // Taken after the expat runs and after the inputs are built, so their peak is already counted
  // and only a rise above it is charged to the reading.
  const long before = PeakKb();
  long grown = 0;
  double ours = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const auto started = std::chrono::steady_clock::now();
    CMultipartReader parts(type);
    for (std::size_t at = 0; at < reply.size(); at += kBlock)
      ASSERT_TRUE(parts.Feed(reply.data() + at, std::min(kBlock, reply.size() - at)));
    ASSERT_TRUE(parts.Finish());
    CCompactXMLBuilder converter;
    const SXStream root = parts.StartData();
    std::string block(kBlock, '\0');
    for (;;) {
      const std::size_t n = gHost.support->ReadFile(block.data(), 1, block.size(), root);
      // The read that returns 0 is still passed on, as the empty last chunk; leaving the loop
      // before this call would leave the document unfinished.
      converter.ParseChunk(block.data(), static_cast<std::int32_t>(n), n == 0);
      if (n == 0) break;
    }
    ASSERT_FALSE(converter.HasError());
    CEncodedSOAPReader reader(converter.TakeTree());
    CAgg body = reader.ReadBody(&parts);
    CAgg& r = *FindMember(body, "r");
    // Drains a stream through the same block, so counting adds no buffer that grows with the
    // content.
    const auto count = [&](SXStream stream) {
      std::size_t total = 0;
      for (std::size_t n; (n = gHost.support->ReadFile(block.data(), 1, block.size(), stream)) > 0;)
        total += n;
      return total;
    };
    const std::size_t decoded = count(FindMember(r, "data")->AsStream());
    const std::size_t attached = count(FindMember(r, "att")->AsStream());
    // The clock stops only after both streams are drained, so decoding the base64 and reading the
    // attachment are part of the time.
    ours = std::min(ours, Seconds(started));
    // Later runs can reuse memory below the peak and would show little or no growth, so the first
    // one is the measure.
    if (run == 0) grown = PeakKb() - before;  // what one reading takes
    EXPECT_EQ(decoded, kHalf * 3 / 4);
    EXPECT_EQ(attached, kHalf);
  }

  const double ratio = ours / expat;
  // Kilobytes to bytes, over the size of the reply: a growth of 20480 KB on this 10 MB reply gives
  // about 2.0.
  const double memory = static_cast<double>(grown) * 1024.0 / static_cast<double>(reply.size());
  std::printf(
      "reading a %.1f MB reply: %.3f s; expat over %.1f MB of XML: %.3f s; ratio %.2f "
      "(at most 3); memory %.2f times the reply (under 3)\n",
      static_cast<double>(reply.size()) / (1 << 20), ours,
      static_cast<double>(parsedBytes) / (1 << 20), expat, ratio, memory);
  EXPECT_LE(ratio, 3.0);
  EXPECT_LT(memory, 3.0);
}

}  // namespace
}  // namespace vidadi
