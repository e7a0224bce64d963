// Percent coding of URL bytes and host texts.
#include <gtest/gtest.h>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"
#include "core/text/percent_coding.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

enum class Mode { kURL, kURLSpaceAndHash, kComponent, kDecode, kDecodeStrict, kDecodeHigh };

std::string Code(Mode mode, const std::string& input, CoderResult* result = nullptr) {
  std::size_t count = 0;
  // The second argument carries the room in the buffer on the way in and the number of bytes on
  // the way out. Both passes share one lambda, so they cannot differ in mode or options.
  const auto code = [&](char* out, std::size_t* n) {
    switch (mode) {
      case Mode::kURL:
        return PercentEncodeURL(input.data(), input.size(), out, n, false);
      case Mode::kURLSpaceAndHash:
        return PercentEncodeURL(input.data(), input.size(), out, n, true);
      case Mode::kComponent:
        return PercentEncodeComponent(input.data(), input.size(), out, n);
      case Mode::kDecode:
        return PercentDecodeBuffer(input.data(), input.size(), out, n, PercentDecoding{});
      case Mode::kDecodeStrict:
        return PercentDecodeBuffer(input.data(), input.size(), out, n, {.strict = true});
      case Mode::kDecodeHigh:
        return PercentDecodeBuffer(input.data(), input.size(), out, n, {.highBytesOnly = true});
    }
    return kCoderMalformed;
  };
  // The first pass has no buffer and only measures. The second writes into a string of just that
  // size.
  const CoderResult measured = code(nullptr, &count);
  std::string output(count, '\0');
  const CoderResult written = code(output.data(), &count);
  // Measuring a text that is not empty reports kCoderTooSmall, which is no failure here. Only
  // malformed input is taken from the first pass, and otherwise the result of the writing counts.
  if (result != nullptr) *result = measured == kCoderMalformed ? measured : written;
  output.resize(count);
  return output;
}

TEST(PercentCoding, EncodesAndDecodes) {
  struct Case {
    Mode mode;
    std::string input;
    std::string expected;
  };
  // A percent sign before two hex digits stays as it is, so "%41" is not encoded twice, while the
  // lone one in "100%" becomes %25. Decoding only high bytes leaves %41 alone, because it stands
  // for the ASCII letter A, and turns %C3%A9 into two bytes.
  const Case cases[] = {
      {Mode::kURL, "a b", "a%20b"},
      {Mode::kURL, "100%", "100%25"},
      {Mode::kURL, "%41", "%41"},
      {Mode::kURL, "\xE9", "%E9"},
      {Mode::kURLSpaceAndHash, "/\x01\xE9 #", "/\x01\xE9%20%23"},
      {Mode::kComponent, "a/b?c", "a%2Fb%3Fc"},
      {Mode::kDecode, "%4a%4A", "JJ"},
      {Mode::kDecode, "100%", "100%"},
      {Mode::kDecodeHigh, "%41%C3%A9", "%41\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.mode, c.input), c.expected) << c.input;

  CoderResult result = kCoderDone;
  Code(Mode::kDecodeStrict, "100%", &result);
  EXPECT_EQ(result, kCoderMalformed);
  std::size_t count = 0;
  // Without a buffer the call still sets the count to the 3 bytes needed. Empty input needs no
  // room, so it is done at once.
  EXPECT_EQ(PercentEncodeURL("abc", 3, nullptr, &count, false), kCoderTooSmall);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(PercentEncodeURL("", 0, nullptr, &count, false), kCoderDone);
  EXPECT_EQ(count, 0u);
  char utf8[2];
  // The two bytes just suffice: E9 becomes C3 A9, with no closing zero.
  count = sizeof utf8;
  EXPECT_EQ(Latin1ToUTF8("\xE9", 1, utf8, &count), kCoderDone);
  EXPECT_EQ(std::string(utf8, count), "\xC3\xA9");
}

TEST(PercentCoding, HostTextsTakeUTF8OrLatin1) {
  verdant::testing::LiveHost();
  struct Case {
    std::string input;
    std::u16string expected;
  };
  // C3 A9 is valid UTF-8 and becomes é. E9 alone is not, so with false as the last argument that
  // text stays encoded, as does %20, which stands for an ASCII byte.
  for (const Case& c :
       {Case{"caf%C3%A9", u"café"}, Case{"caf%E9", u"caf%E9"}, Case{"a%20b", u"a%20b"}}) {
    CHostText text;
    // The call fills the host text that `text` already owns.
    SetHostTextFromPercentEncoded(text.get(), c.input.data(), c.input.size(), false);
    EXPECT_EQ(std::u16string(gHost.sxExtra->TextUnicode(text.get())), c.expected) << c.input;
  }
  const CHostText cafe("caf\xC3\xA9 x", HostTextForm::kAppScript);
  // The text is encoded from its UTF-8 bytes, so é gives two escapes and the space one.
  const CHostBlock encoded(PercentEncodeHostText(cafe.get()));
  EXPECT_STREQ(encoded.get(), "caf%C3%A9%20x");
}

}  // namespace
}  // namespace vidadi
