// multipart/related bodies written for requests and read from replies.
#include <map>

#include "soap/mime/multipart_reader.h"
#include "soap/mime/multipart_writer.h"
#include "tests/soap/envelope/soap_test_support.h"

namespace vidadi {
namespace {

using namespace soap;
using namespace soap_testing;

using Multipart = SoapTest;

std::string PartText(CMultipartReader& reader, const std::string& id) {
  CAgg part = reader.GetPart(id);
  return part.GetKind() == kAggStream ? ReadAll(part.AsStream(), false) : "<none>";
}

// Ids and boundary are made by the writer, so the expected body is put together from the values it
// returns. The type in the content type is the root's without its charset, and start is the root's
// id in angle brackets.
TEST_F(Multipart, WrittenBodyIsFramedByItsBoundary) {
  CMultipartWriter writer;
  const std::string b =
      writer.AddAttachment("b", "application/octet-stream", "binary", BytesStream("BB"));
  const std::string root =
      writer.AddRootPart("text/xml; charset=UTF-8", "binary", BytesStream("<e/>"));
  writer.SetStart(root);
  const std::string empty = writer.AddPart("a-empty", "text/plain", "binary", BytesStream(""));
  EXPECT_TRUE(b.starts_with("b="));
  EXPECT_TRUE(b.ends_with("@vidadi.example"));
  const std::string boundary = writer.boundary();
  EXPECT_TRUE(boundary.starts_with("----="));
  EXPECT_EQ(writer.GetContentType(), "multipart/related; type=\"text/xml\"; start=\"<" + root +
                                         ">\"; boundary=\"" + boundary + "\"");
  // Reads of 7 bytes end inside headers, delimiters and data, so the stream has to continue across
  // the joins between parts.
  const std::string body = ReadAll(writer.GetBodyStream(), true, 7);
  // Parts in Content-ID order: the root (a hex id) sorts by its text.
  const auto part = [&](const std::string& id, const std::string& type, const std::string& data) {
    return "--" + boundary + "\r\nContent-Id: <" + id +
           ">\r\nContent-Transfer-Encoding: binary\r\nContent-Type: " + type + "\r\n\r\n" + data +
           "\r\n";
  };
  // The map sorts by id as the writer does, so the test holds wherever the root's id falls among
  // the others. The order in which parts were added does not matter.
  std::map<std::string, std::string> ordered{{empty, part(empty, "text/plain", "")},
                                             {b, part(b, "application/octet-stream", "BB")},
                                             {root, part(root, "text/xml; charset=UTF-8", "<e/>")}};
  // The body opens with a line break even before its first delimiter.
  std::string expected = "\r\n";
  for (const auto& [id, text] : ordered) expected += text;
  expected += "--" + boundary + "--\r\n";
  EXPECT_EQ(body, expected);

  // Read back, the parts are the ones written.
  CMultipartReader reader(writer.GetContentType());
  ASSERT_TRUE(reader.Feed(body.data(), body.size()) && reader.Finish()) << reader.GetErrorText();
  EXPECT_EQ(reader.start(), "<" + root + ">");
  EXPECT_EQ(PartText(reader, "<" + b + ">"), "BB");
  EXPECT_EQ(PartText(reader, "<" + root + ">"), "<e/>");
  EXPECT_EQ(PartText(reader, "<" + empty + ">"), "");
}

// The body gathers what MIME allows: a preamble and an epilogue, spaces after a delimiter, header
// names in any case and a header folded over two lines. The second part holds "--xy", which begins
// like the delimiter but is data, and a zero byte. The s suffix keeps that byte from cutting the
// string short.
TEST_F(Multipart, RepliesAreReadAsMimeFramesThem) {
  using namespace std::string_literals;
  const std::string withNul =
      "preamble\r\n--xyz  \r\nContent-ID: <root@x>\r\ncontent-type: text/xml;\r\n"
      " charset=utf-8\r\n\r\n<a/>\r\n--xyz\r\nContent-Id: <urn:uuid:1>\r\n\r\n"
      "bin\r\n--xy\r\n\0\r\n--xyz--\r\nepilogue"s;
  // The second type names no start, and start() must still give <root@x>, the id of the first
  // part.
  for (const std::string& type :
       {std::string("multipart/related; boundary=\"xyz\"; start=\"<root@x>\""),
        std::string("Multipart/Related; BOUNDARY=xyz")}) {
    SCOPED_TRACE(type);
    // With blocks of 1 and 5 bytes, delimiters and headers arrive split over several Feed calls.
    for (const std::size_t block : {std::size_t{1}, std::size_t{5}, std::size_t{4096}}) {
      CMultipartReader reader(type);
      bool fed = true;
      for (std::size_t at = 0; at < withNul.size() && fed; at += block)
        fed = reader.Feed(withNul.data() + at, std::min(block, withNul.size() - at));
      ASSERT_TRUE(fed && reader.Finish()) << reader.GetErrorText();
      EXPECT_EQ(reader.start(), "<root@x>");
      EXPECT_EQ(PartText(reader, "<root@x>"), "<a/>");
      // The folded line is joined to the one before with a single space, and the name is looked up
      // without regard to case.
      EXPECT_EQ(reader.PartHeader("<root@x>", "Content-Type"), "text/xml; charset=utf-8");
      EXPECT_EQ(PartText(reader, "<urn:uuid:1>"), "bin\r\n--xy\r\n\0"s);
    }
  }
}

// Each body breaks one rule of the framing.
TEST_F(Multipart, BadBodiesFail) {
  struct Case {
    const char* why;
    std::string type;
    std::string body;
  };
  const Case cases[] = {
      {"no boundary", "multipart/related", "--x\r\n\r\na\r\n--x--\r\n"},
      {"no opening delimiter", "multipart/related; boundary=x", "just text"},
      {"cut in a part", "multipart/related; boundary=x", "--x\r\n\r\nabc"},
      {"cut in headers", "multipart/related; boundary=x", "--x\r\nContent-Id: <a>"},
      {"header without a colon", "multipart/related; boundary=x", "--x\r\nnonsense\r\n\r\n--x--"},
      {"two parts of one id", "multipart/related; boundary=x",
       "--x\r\nContent-ID: <a>\r\n\r\n1\r\n--x\r\nContent-ID: <a>\r\n\r\n2\r\n--x--\r\n"},
      {"endless header", "multipart/related; boundary=x",
       "--x\r\nX: " + std::string(CMultipartReader::kMaxHeaderBytes + 10, 'h')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    CMultipartReader reader(c.type);
    // Some faults may show only when the input ends, so Finish belongs to the check; it is not
    // called once Feed has failed. HasError must be set in either case.
    const bool read = reader.Feed(c.body.data(), c.body.size()) && reader.Finish();
    EXPECT_FALSE(read);
    EXPECT_TRUE(reader.HasError());
  }
}

}  // namespace
}  // namespace vidadi
