/*
 * Turns text into PDF text operators and works out where lines go and how large they can be.
 * WriteTextBlock wraps a text and hands the lines to WriteTextLines, which positions them with Td
 * and shows them through PrepareTextForFont and FormatStringToken. The writer remembers font, size
 * and leading to omit repeated operators, and the layout methods take their size from that memory,
 * so SetFont has to come before them. FitTextSize stands apart from the writer and searches for a
 * size using the same line height.
 */
#include "appearance/textwriter/content_text_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "appearance/textwriter/font_box_metrics.h"
#include "appearance/traverse/font_text_encoding.h"
#include "appearance/traverse/text_wrapping.h"
#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr double kThousandths = 1000.0;
constexpr char kOctalDigits[] = "01234567";
constexpr int kPrintableFirst = 32;
constexpr int kPrintableLast = 126;

// The height of the font box at this size: 931 and -225 at size 12 give 1156 * 12 / 1000 = 13.872.
// The absolute value copes with a box whose edges are swapped.
double LineHeight(const FontBoxMetrics& metrics, double size) {
  return size * std::abs(metrics.top - metrics.bottom) / kThousandths;
}

/// The substitutions a CJK font wants, from its collection and CMap.
void SubstituteForCollection(std::u16string& text, ZilObj font) {
  const FontTextEncoding encoding = FontTextEncoding::ForFont(font);
  if (encoding.collection == FontCollection::kOther) return;
  const std::string name = GetFontEncodingName(font);
  // A CMap with either name takes Unicode codes, so the replacement characters can be expressed in
  // it.
  const bool unicode =
      name.find("UCS2") != std::string::npos || name.find("UTF16") != std::string::npos;
  // Zero means that the character stays as it is.
  char16_t backslash = 0, pound = 0;
  switch (encoding.collection) {
    case FontCollection::kJapanese:
      if (unicode) backslash = u'\u00A5';
      break;
    case FontCollection::kKorean:
      if (unicode) {
        // The yen sign is replaced here because only Korean fonts need it; backslash and pound go
        // through the shared replacements after the switch.
        std::replace(text.begin(), text.end(), u'\u00A5', u'\uFFE5');
        pound = u'\uFFE1';
        backslash = u'\uFFE6';
      } else if (name == "KSCms-UHC-H" || name == "KSCpc-EUC-H") {
        backslash = u'\uFFE6';
      }
      break;
    case FontCollection::kSimplifiedChinese:
      if (unicode) pound = u'\uFFE1';
      break;
    case FontCollection::kOther:
      break;
  }
  if (backslash != 0) std::replace(text.begin(), text.end(), u'\\', backslash);
  if (pound != 0) std::replace(text.begin(), text.end(), u'\u00A3', pound);
}

}  // namespace

std::string FormatStringToken(const PreparedText& text) {
  std::string token;
  if (text.twoByte) {
    token += '<';
    char digits[3];
    for (const char c : text.codes) {
      // The cast keeps a byte such as E9 from being sign-extended, which would print more than two
      // digits; the third element of the buffer takes the terminating zero.
      std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
      token += digits;
    }
    token += '>';
    return token;
  }
  token += '(';
  for (const char c : text.codes) {
    const auto byte = static_cast<unsigned char>(c);
    // The escape has three digits in all cases, so a digit that follows in the text can't be read
    // as part of it: a line feed becomes \012 and an opening parenthesis \050.
    if (byte < kPrintableFirst || byte > kPrintableLast || c == '\\' || c == '(' || c == ')') {
      token += '\\';
      token += kOctalDigits[(byte >> 6) & 7];
      token += kOctalDigits[(byte >> 3) & 7];
      token += kOctalDigits[byte & 7];
    } else {
      token += c;
    }
  }
  token += ')';
  return token;
}

PreparedText PrepareTextForFont(std::u16string_view source, ZilObj font) {
  std::u16string text(source);
  if (font.word0 != 0 || font.word1 != 0) {
    // A font that cannot be read keeps the text as it is.
    Guarded(false, WarnOnError("fit the text to the font", ""), [&] {
      SubstituteForCollection(text, font);
      return true;
    });
  }
  // Line ends are dropped before encoding, since a show operator doesn't break lines; callers
  // split the text beforehand.
  std::erase_if(text, [](char16_t c) { return c == u'\n' || c == u'\r'; });
  const FontTextEncoding encoding = FontTextEncoding::ForFont(font);
  return {EncodeTextForFont(text, encoding), encoding.kind == FontEncodingKind::kUnicode};
}

void ContentTextWriter::BeginText() {
  out_.WriteOperator("BT");
  // BT resets the text position, so the tracked one restarts at zero. Font and leading outlast a
  // text object in PDF, which is why their remembered values stay.
  origin_ = FixedPoint{};
  inText_ = true;
}

void ContentTextWriter::EndText() {
  out_.WriteOperator("ET");
  inText_ = false;
}

void ContentTextWriter::SetLeading(Fixed leading) {
  // The first call with 0 writes nothing, which agrees with PDF's initial leading of 0.
  if (leading == leading_) return;
  leading_ = leading;
  out_.WriteNumber(leading);
  out_.WriteOperator("TL");
}

void ContentTextWriter::MoveText(Fixed dx, Fixed dy) {
  out_.WriteNumber(dx);
  out_.WriteNumber(dy);
  out_.WriteOperator("Td");
  // Td operands are relative to the start of the current line, so they are summed.
  origin_.x = origin_.x + dx;
  origin_.y = origin_.y + dy;
}

void ContentTextWriter::SetFont(SXAtom name, Fixed size) {
  // Compares with the last call of this method; a Tf that reaches the stream another way isn't
  // noticed.
  if (name == fontName_ && size == fontSize_) return;
  fontName_ = name;
  fontSize_ = size;
  out_.WriteNameOperand(name);
  out_.WriteNumber(size);
  out_.WriteOperator("Tf");
}

void ContentTextWriter::ShowText(const PreparedText& text) {
  out_.WriteOperator((FormatStringToken(text) + " Tj").c_str());
}

void ContentTextWriter::WriteTextLine(std::u16string_view text, ZilObj font) {
  ShowText(PrepareTextForFont(text, font));
}

void ContentTextWriter::WriteNextTextLine(std::u16string_view text, ZilObj font) {
  // The ' operator moves down by the current leading before it shows the string, so SetLeading
  // must have run.
  out_.WriteOperator((FormatStringToken(PrepareTextForFont(text, font)) + " '").c_str());
}

Fixed ContentTextWriter::WriteTextLines(const std::vector<std::u16string>& lines, std::size_t skip,
                                        ZilObj font, const FixedRect& box, BoxAlignment alignment) {
  const FontBoxMetrics metrics = FontBoxMetrics::ForFont(font);
  const double size = fontSize_.ToDouble();
  const double boxWidth = std::abs((box.right - box.left).ToDouble());
  const double lineHeight = LineHeight(metrics, size);
  // A font without a descent value uses the bottom of its box.
  double descent = metrics.descent / kThousandths * size;
  if (descent == 0) descent = metrics.bottom / kThousandths * size;
  // A box lower than one line holds it with its descent on the bottom edge.
  double top = box.top.ToDouble();
  if ((box.top - box.bottom).ToDouble() < lineHeight)
    top = box.bottom.ToDouble() + lineHeight - descent;
  // The first baseline lies one line height under `top`. In a box that is too low this works out
  // as bottom - descent: a bottom of 100 and a descent of -2.5 put it at 102.5.
  MoveText(box.left, Fixed::FromDouble(top - lineHeight));

  const Fixed leading = Fixed::FromDouble(lineHeight);
  Fixed previous{};
  std::int32_t written = 0;
  for (std::size_t i = skip; i < lines.size(); ++i) {
    // Widths are measured for size 1 and scaled here.
    const double width = MeasureTextWidth(lines[i], font, false).ToDouble() * size;
    // Left-aligned lines keep this value, which stays 0, and so need no sideways moves.
    Fixed offset = previous;
    if (alignment == BoxAlignment::kCenter) offset = Fixed::FromDouble((boxWidth - width) / 2);
    if (alignment == BoxAlignment::kRight) offset = Fixed::FromDouble(boxWidth - width);
    // Tests the lines written and not the index, because `skip` can make the first line any
    // element.
    if (written == 0) {
      SetLeading(leading);
      if (offset != Fixed{}) MoveText(offset, Fixed{});
      WriteTextLine(lines[i], font);
    } else {
      // The previous indent is still part of the line start, so just the difference is moved. In a
      // box 100 wide, centred lines of 60 and 80 have offsets 20 and 10, and the second moves by
      // -10.
      if (offset != previous) MoveText(offset - previous, Fixed{});
      WriteNextTextLine(lines[i], font);
    }
    previous = offset;
    ++written;
  }
  return Fixed::FromDouble(written * lineHeight);
}

Fixed ContentTextWriter::WriteTextBlock(std::u16string_view text, ZilObj font, const FixedRect& box,
                                        BoxAlignment alignment, bool wrap, Fixed* height) {
  const FontBoxMetrics metrics = FontBoxMetrics::ForFont(font);
  const double size = fontSize_.ToDouble();
  const double lineHeight = LineHeight(metrics, size);
  std::vector<std::u16string> lines;
  // Without a positive size the division below has no meaning, and the text stays one line.
  if (wrap && size > 0) {
    const double boxWidth = std::abs((box.right - box.left).ToDouble());
    const double boxHeight = std::abs((box.top - box.bottom).ToDouble());
    // Whole or partial lines that the box shows, unless the caller wants the full height.
    const auto limit = height || lineHeight <= 0
                           ? 0
                           : static_cast<std::int32_t>(std::ceil(boxHeight / lineHeight));
    // The width is passed in units of the text size, matching widths measured at size 1. For the
    // limit, a box 30 high with lines of 13.872 gives 2.16, rounded up to 3 lines.
    WrapTextIntoLines(text, font, Fixed::FromDouble(boxWidth / size), lines, limit);
  } else {
    lines.emplace_back(text);
  }
  // Set before writing, from the number of wrapped lines, so it covers the whole text.
  if (height) *height = Fixed::FromDouble(static_cast<double>(lines.size()) * lineHeight);
  return WriteTextLines(lines, 0, font, box, alignment);
}

Fixed FitTextSize(std::u16string_view text, ZilObj font, Fixed width, Fixed height, bool wrap,
                  Fixed minimum, Fixed maximum, Fixed step) {
  constexpr double kWrappedStep = 1.0;
  constexpr double kLineStep = 1.0 / 16;
  constexpr double kJapaneseDefaultSize = 10.5;
  constexpr double kJapaneseHeadroom = 0.5;
  constexpr int kRounds = 33;
  const double b = width.ToDouble(), c = height.ToDouble();
  const double d = minimum.ToDouble(), e = maximum.ToDouble();
  // Serves both as the interval at which the search ends and as the spare room that counts as a
  // close enough fit.
  const double f = step.raw != 0 ? step.ToDouble() : wrap ? kWrappedStep : kLineStep;
  const FontBoxMetrics metrics = FontBoxMetrics::ForFont(font);
  const double descent = metrics.bottom / kThousandths;
  const double textWidth = MeasureTextWidth(text, font, true).ToDouble();
  const bool endsWithReturn = !text.empty() && text.back() == u'\r';

  const auto lines = [&](double size) {
    if (size <= 0) return 1;
    const std::int32_t n = CountWrappedLines(text, font, Fixed::FromDouble(b / size), 0);
    // A trailing return opens one more, empty line, which is added to the count.
    return n + (endsWithReturn ? 1 : 0);
  };
  const auto blockHeight = [&](double size) {
    // The bottom is normally negative, so subtracting it twice adds room: three lines at size 10
    // with a box of 931 and -225 need 34.68 + 4.5 = 39.18.
    return wrap ? LineHeight(metrics, size) * lines(size) - 2 * descent * size
                : LineHeight(metrics, size);
  };
  const auto fits = [&](double size, double* usedHeight, double* usedWidth) {
    *usedHeight = blockHeight(size);
    *usedWidth = textWidth * size;
    return *usedHeight >= 0 && *usedHeight <= c && (wrap || (*usedWidth >= 0 && *usedWidth <= b));
  };
  // std::clamp needs ordered bounds, so `minimum` must not exceed `maximum`.
  const auto clamped = [&](double size) { return Fixed::FromDouble(std::clamp(size, d, e)); };

  double usedHeight = 0, usedWidth = 0;
  if (wrap) {
    // The two ends are tried first; the bisection then has just the sizes between them to settle.
    if (fits(e, &usedHeight, &usedWidth)) return maximum;
    if (blockHeight(d) > c) return Fixed::FromInt(-1);
  } else {
    if (c >= LineHeight(metrics, e) && b >= textWidth * e) return maximum;
    if (b < textWidth * d) return Fixed::FromInt(-1);
  }
  double low = d;
  // Starts beyond the maximum so that sizes close to it can be reached; `clamped` brings the
  // answer back into range. With 4 to 12 and a step of 1, the first trial is (4 + 13) / 2 = 8.5.
  double high = e + f + (e == kJapaneseDefaultSize ? kJapaneseHeadroom : 0);
  for (int round = 0; round < kRounds && high - low >= f; ++round) {
    const double mid = (low + high) / 2;
    if (!fits(mid, &usedHeight, &usedWidth)) {
      high = mid;
      continue;
    }
    low = mid;
    // The size fits and less than a step of room is left, so a further search would gain little.
    // When wrapped, only the height decides.
    if (c < f + usedHeight || (!wrap && b < f + usedWidth)) return clamped(mid);
  }
  return clamped(low);
}

}  // namespace vidadi
