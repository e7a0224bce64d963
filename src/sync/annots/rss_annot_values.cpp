/*
 * Converts between the text of XFDF attributes and the values a comment's properties hold:
 * numbers, lists, colours and dates. The formatting side reduces a value to number texts and joins
 * them with commas; the parsing side splits at a separator and reads each piece leniently. Failure
 * shows as empty text or a false result, which the callers take as a reason to leave an attribute
 * or property out.
 */
#include "sync/annots/rss_annot_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/agg/agg_containers.h"
#include "core/dates/pdf_date_parser.h"
#include "sync/feeds/feed_values.h"

namespace vidadi::rss_annot {

namespace {

std::string Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The value passes through float, whose 24 bits hold a 16.16 number exactly below 256; larger ones
// may be rounded.
std::string FixedText(Fixed value) {
  return Formatted("%f", static_cast<double>(static_cast<float>(value.ToDouble())));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // any other character counts as 0
}

/// A channel of 0..1 as its byte, rounded (truncating would lose one step
/// on every trip for half of the byte values).
int ChannelByte(double value) {
  // NaN passes through clamp unchanged and has no defined result in lround, so it is caught first.
  // An ordinary 0.5 becomes 127.5 and rounds to 128.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}  // namespace

std::string TextOf(const CAgg& value) {
  if (value.GetKind() == kAggEmpty) return {};
  return feeds::Utf8(value);
}

// The text depends on the kind: the integer 3 gives "3", the double 3 gives "3.000000", and text
// passes through without a check that it is a number. Other kinds give "".
std::string NumberText(const CAgg& value) {
  switch (value.GetKind()) {
    case kAggInt: {
      CAgg copy = value;
      return std::to_string(copy.AsInt());
    }
    case kAggDouble: {
      CAgg copy = value;
      return Formatted("%f", copy.AsDouble());
    }
    case kAggBool: {
      CAgg copy = value;
      return copy.AsBool() ? "1" : "0";
    }
    case kAggText:
    case kAggHostText: {
      const std::string text = TextOf(value);
      return text;
    }
    default:
      return {};
  }
}

// Flattens any nesting into one list, so [[1,2],[3,4]] gives four texts. Elements without a text
// form add nothing, so the result can be shorter than the array.
std::vector<std::string> NumberTexts(const CAgg& value) {
  std::vector<std::string> out;
  CAgg copy = value;
  switch (copy.GetKind()) {
    case kAggArray:
      for (CAgg& element : copy.AsArray()) {
        std::vector<std::string> inner = NumberTexts(element);
        out.insert(out.end(), inner.begin(), inner.end());
      }
      break;
    case kAggFixedPoint:
      out.push_back(FixedText(copy.AsFixedPoint().x));
      out.push_back(FixedText(copy.AsFixedPoint().y));
      break;
    case kAggFixedRect: {
      const FixedRect& r = copy.AsFixedRect();
      // Left, bottom, right, top is the order of the "rect" attribute; ReadLevels relies on it
      // when it takes a corner by index.
      for (Fixed f : {r.left, r.bottom, r.right, r.top}) out.push_back(FixedText(f));
      break;
    }
    case kAggFixedQuad:
    case kAggDoubleRect:
    case kAggIntRect:
      copy.ConvertTo(kAggArray);
      // The kind is checked again before recursing, since a conversion that left it unchanged
      // would otherwise recurse without end.
      if (copy.GetKind() == kAggArray) return NumberTexts(copy);
      break;
    default:
      if (std::string text = NumberText(copy); !text.empty()) out.push_back(text);
  }
  return out;
}

std::string JoinList(const std::vector<std::string>& pieces) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += ',';
    out += pieces[i];
  }
  return out;
}

// Blank pieces are dropped, so " 1, ,2 " gives "1" and "2", and an empty text gives nothing. The
// loop ends because the last piece sets start to one past the size.
std::vector<std::string> SplitTrimmed(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    const auto first = piece.find_first_not_of(" \t\r\n");
    const auto last = piece.find_last_not_of(" \t\r\n");
    if (first != std::string::npos) out.push_back(piece.substr(first, last - first + 1));
    start = end + 1;
  }
  return out;
}

// Reads the leading number and ignores what follows: "12pt" gives 12 and "abc" gives 0. The finite
// test turns "inf" and "nan" into 0 as well.
double ParseNumber(const std::string& text) {
  const double value = std::atof(text.c_str());
  return std::isfinite(value) ? value : 0.0;
}

CAgg ParseNumberList(const std::string& text) {
  CAgg out;
  // Taking the array before the loop makes an empty text an empty array rather than an empty
  // value.
  CAggArray& array = out.AsArray();
  for (const std::string& piece : SplitTrimmed(text, ',')) array.PushBack(CAgg(ParseNumber(piece)));
  return out;
}

bool ParseExactly(const std::string& text, std::size_t count, CAgg& out) {
  const std::vector<std::string> pieces = SplitTrimmed(text, ',');
  if (pieces.size() != count) return false;
  // Callers reuse one value for several reads, as ReadLevels does for both ends of a line; without
  // the reset the second point would be appended to the first. It follows the count test, so a
  // failed read leaves the caller's value alone.
  out = CAgg();
  CAggArray& array = out.AsArray();
  for (const std::string& piece : pieces) array.PushBack(CAgg(ParseNumber(piece)));
  return true;
}

bool FormatColor(const CAgg& color, std::string& out) {
  CAgg copy = color;
  if (copy.GetKind() != kAggColor) return false;
  const ColorValue& c = copy.AsColor();
  double rgb[3];
  const auto v = [&](int i) { return c.components[static_cast<std::size_t>(i)].ToDouble(); };
  switch (c.space) {
    case kColorGray:
      rgb[0] = rgb[1] = rgb[2] = v(0);
      break;
    case kColorRGB:
      rgb[0] = v(0), rgb[1] = v(1), rgb[2] = v(2);
      break;
    case kColorCMYK:
      // Black is added to each ink and the sum capped at 1, so no channel falls below 0: cyan 0.25
      // with black 0.5 leaves red at 0.25, and the whole colour is "#408080".
      for (int i = 0; i < 3; ++i) rgb[i] = 1.0 - std::min(1.0, v(i) + v(3));
      break;
    default:
      return false;
  }
  // Exactly fits "#", six digits and the terminator, which holds because ChannelByte stays within
  // 0 to 255.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", ChannelByte(rgb[0]), ChannelByte(rgb[1]),
                ChannelByte(rgb[2]));
  out = buffer;
  return true;
}

CAgg ParseColor(const std::string& text) {
  ColorValue color;
  // Empty text means no colour, and "#" with six digits means RGB, so "#80ff00" gives 128/255, 1
  // and 0. Text of any other shape yields a default ColorValue.
  if (text.empty()) {
    color.space = kColorNone;
  } else if (text.size() == 7 && text[0] == '#') {
    color.space = kColorRGB;
    for (std::size_t i = 0; i < 3; ++i) {
      const int byte = HexDigit(text[1 + 2 * i]) * 16 + HexDigit(text[2 + 2 * i]);
      color.components[i] = Fixed::FromDouble(byte / 255.0);
    }
    color.components[3] = Fixed::FromInt(1);
  }
  return CAgg(color);
}

std::string FormatDate(const CAgg& date) {
  CAgg copy = date;
  if (copy.GetKind() != kAggDate) return {};
  const DateTimeRec& d = copy.AsDateTime();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "D:%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  std::string out = buffer;
  // An unknown offset and a zero offset are both written as Z, so the text does not tell them
  // apart.
  if (d.offset == kUnknownUTCOffset || d.offset == 0) {
    out += 'Z';
  } else {
    // The sign is written separately, so the division works on a positive count: 90 minutes behind
    // gives "-01'30'".
    const int minutes = std::abs(d.offset) * kMinutesPerOffsetUnit;
    std::snprintf(buffer, sizeof buffer, "%c%02d'%02d'", d.offset > 0 ? '+' : '-', minutes / 60,
                  minutes % 60);
    out += buffer;
  }
  return out;
}

// Parses into a local record, so on failure the caller's value stays as it was.
bool ParseDate(const std::string& text, CAgg& out) {
  DateTimeRec date{};
  if (text.empty() || !ParseDateString(text.c_str(), date)) return false;
  out = CAgg(date);
  return true;
}

}  // namespace vidadi::rss_annot
