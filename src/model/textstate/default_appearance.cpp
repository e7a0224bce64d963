#include "model/textstate/default_appearance.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/pdf_number_text.h"
#include "core/text/text_string.h"

namespace vidadi {
namespace {

constexpr Fixed kDefaultScaling = Fixed::FromInt(100);
constexpr Fixed kDefaultFontSize = Fixed::FromInt(12);
constexpr const char* kDefaultFont = "Helv";

enum class Handler { kColour, kNumber, kRenderMode, kFont };

struct Operator {
  const char* text;
  int code;
  Handler handler;
};

// Codes 0, 2 and 4 set the stroke colour, 1, 3 and 5 the fill colour;
// 6 to 10 the text-state numbers in the order of kNumberMembers.
constexpr std::array<Operator, 15> kOperators{{
    {"RG", 0, Handler::kColour},
    {"rg", 1, Handler::kColour},
    {"R", 0, Handler::kColour},
    {"r", 1, Handler::kColour},
    {"G", 2, Handler::kColour},
    {"g", 3, Handler::kColour},
    {"K", 4, Handler::kColour},
    {"k", 5, Handler::kColour},
    {"Tc", 6, Handler::kNumber},
    {"Tw", 7, Handler::kNumber},
    {"Tz", 8, Handler::kNumber},
    {"TL", 9, Handler::kNumber},
    {"Ts", 10, Handler::kNumber},
    {"Tr", 11, Handler::kRenderMode},
    {"Tf", 12, Handler::kFont},
}};
constexpr int kFirstNumberCode = 6;

constexpr std::array<Fixed DefaultAppearance::*, 5> kNumberMembers{
    &DefaultAppearance::charSpacing, &DefaultAppearance::wordSpacing,
    &DefaultAppearance::horizontalScaling, &DefaultAppearance::leading, &DefaultAppearance::rise};

struct Token {
  std::string text;
  const Operator* op = nullptr;  // null for an operand
};

const Operator* FindOperator(const std::string& text) {
  for (const Operator& op : kOperators) {
    if (text == op.text) return &op;
  }
  return nullptr;
}

constexpr std::string_view kWhiteSpace{"\0\t\n\f\r ", 6};
constexpr std::string_view kDelimiters{"()<>[]{}/%"};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// A name token's "#xx" escapes turned back into their bytes.
std::string DecodeName(std::string_view name) {
  std::string bytes;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '#' && i + 2 < name.size() && HexValue(name[i + 1]) >= 0 &&
        HexValue(name[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(name[i + 1]) * 16 + HexValue(name[i + 2]));
      i += 2;
    } else {
      bytes += name[i];
    }
  }
  return bytes;
}

/// Splits the text as PDF content syntax does: white space of every kind and
/// the delimiters end a token, "/" begins a name, "%" a comment to the line
/// end. Brackets and the other delimiters are dropped, so "[...]" adds nothing.
std::vector<Token> Tokenise(std::string_view text) {
  std::vector<Token> tokens;
  std::string current;
  const auto close = [&] {
    if (current.empty()) return;
    if (current.front() == '/') current = "/" + DecodeName(std::string_view(current).substr(1));
    tokens.push_back({current, current.front() == '/' ? nullptr : FindOperator(current)});
    current.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (kWhiteSpace.find(c) != std::string_view::npos) {
      close();
    } else if (c == '%') {
      close();
      while (i + 1 < text.size() && text[i + 1] != '\n' && text[i + 1] != '\r') ++i;
    } else if (c == '/') {
      close();
      current.push_back(c);
    } else if (kDelimiters.find(c) != std::string_view::npos) {
      close();
    } else {
      current.push_back(c);
    }
  }
  close();
  return tokens;
}

/// A decimal number as far as it reads; 0 when it starts with no digit.
double DecimalValue(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  double value = 0;
  if (std::from_chars(first, last, value).ec != std::errc{}) return 0;
  return value;
}

Fixed FixedOperand(const std::string& text) {
  return gHost.support->FloatToFixed(static_cast<float>(DecimalValue(text)));
}

std::int32_t IntegerOperand(const std::string& text) {
  const char* first = text.data();
  if (!text.empty() && *first == '+') ++first;
  std::int32_t value = 0;
  if (std::from_chars(first, text.data() + text.size(), value).ec != std::errc{}) return 0;
  return value;
}

/// The `count` operands before token `index`; false when they are missing.
bool HasOperands(const std::vector<Token>& tokens, std::size_t index, std::size_t count) {
  if (index < count) return false;
  for (std::size_t i = index - count; i < index; ++i) {
    if (tokens[i].op != nullptr) return false;
  }
  return true;
}

bool ApplyColour(const std::vector<Token>& tokens, std::size_t index, int code,
                 DefaultAppearance& record) {
  static constexpr std::array<std::uint8_t, 3> kSpaces{kColorRGB, kColorGray, kColorCMYK};
  const std::uint8_t space = kSpaces[static_cast<std::size_t>(code / 2)];
  const auto count = static_cast<std::size_t>(ComponentCount(space));
  if (!HasOperands(tokens, index, count)) return false;
  ColorValue& colour = code % 2 == 0 ? record.strokeColour : record.fillColour;
  colour.space = space;
  for (std::size_t i = 0; i < count; ++i)
    colour.components[i] = FixedOperand(tokens[index - count + i].text);
  return true;
}

bool Apply(const std::vector<Token>& tokens, std::size_t index, DefaultAppearance& record) {
  const Operator& op = *tokens[index].op;
  switch (op.handler) {
    case Handler::kColour:
      return ApplyColour(tokens, index, op.code, record);
    case Handler::kNumber:
      if (!HasOperands(tokens, index, 1)) return false;
      record.*kNumberMembers[static_cast<std::size_t>(op.code - kFirstNumberCode)] =
          FixedOperand(tokens[index - 1].text);
      return true;
    case Handler::kRenderMode:
      if (!HasOperands(tokens, index, 1)) return false;
      record.renderMode = IntegerOperand(tokens[index - 1].text);
      return true;
    case Handler::kFont:
      if (!HasOperands(tokens, index, 2)) return false;
      record.fontSize = FixedOperand(tokens[index - 1].text);
      if (tokens[index - 2].text.front() != '/') return false;
      record.fontName = gHost.core->InternAtom(tokens[index - 2].text.substr(1).c_str());
      return true;
  }
  return false;
}

/// Items separated by one blank. A colour without a space writes nothing,
/// yet the next item still keeps its blank.
class ItemWriter {
 public:
  explicit ItemWriter(TextString* out) : out_(out) {}
  void Item(const std::string& text) {
    if (started_) TextString::AppendBytes(out_, " ");
    TextString::AppendBytes(out_, text.c_str());
    started_ = true;
  }

 private:
  TextString* out_;
  bool started_ = false;
};

std::string Number(Fixed value) { return FixedText(value, kNumberDigits); }

std::string ColourItem(const ColorValue& colour, bool stroke) {
  const auto op = [&](const char* strokeOp, const char* fillOp) {
    return std::string(stroke ? strokeOp : fillOp);
  };
  std::string text;
  const int count = ComponentCount(colour.space);
  for (int i = 0; i < count; ++i)
    text += Number(colour.components[static_cast<std::size_t>(i)]) + " ";
  switch (colour.space) {
    case kColorGray:
      return text + op("G", "g");
    case kColorRGB:
      return text + op("RG", "rg");
    case kColorCMYK:
      return text + op("K", "k");
    default:
      return {};
  }
}

}  // namespace

void DefaultAppearance::Init() {
  *this = DefaultAppearance{};
  SetColorValue(strokeColour, kColorGray, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  SetColorValue(fillColour, kColorGray, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  horizontalScaling = kDefaultScaling;
  fontSize = kDefaultFontSize;
  fontName = gHost.core->InternAtom(kDefaultFont);
}

void DefaultAppearance::Write(bool onlyNonDefaults, TextString* out) const {
  ItemWriter items(out);
  ColorValue black;
  SetColorValue(black, kColorGray, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  for (const bool stroke : {true, false}) {
    const ColorValue& colour = stroke ? strokeColour : fillColour;
    if (!onlyNonDefaults || !ColorValuesEqual(&colour, &black))
      items.Item(ColourItem(colour, stroke));
  }
  static constexpr std::array<const char*, 5> kNumberOps{"Tc", "Tw", "Tz", "TL", "Ts"};
  for (std::size_t i = 0; i < kNumberMembers.size(); ++i) {
    const Fixed value = this->*kNumberMembers[i];
    const Fixed fallback =
        kNumberMembers[i] == &DefaultAppearance::horizontalScaling ? kDefaultScaling : Fixed{};
    if (!onlyNonDefaults || value != fallback) items.Item(Number(value) + " " + kNumberOps[i]);
  }
  if (!onlyNonDefaults || renderMode != 0) items.Item(std::to_string(renderMode) + " Tr");
  items.Item(FormatName(fontName) + " " + Number(fontSize) + " Tf");
}

bool ParseDefaultAppearance(std::string_view text, DefaultAppearance& record) {
  record.Init();
  const std::vector<Token> tokens = Tokenise(text);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].op != nullptr && !Apply(tokens, i, record)) return false;
  }
  return true;
}

bool ParseDefaultAppearance(const TextString* text, DefaultAppearance& record) {
  std::string bytes;
  const std::int32_t count = text != nullptr ? TextString::GetCharCount(text) : 0;
  for (std::int32_t i = 0; i < count; ++i)
    bytes.push_back(static_cast<char>(TextString::GetCharAt(text, i) & 0xFF));
  return ParseDefaultAppearance(bytes, record);
}

}  // namespace vidadi
