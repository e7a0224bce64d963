// Span cabinets. Colours are the plug-in's array form: a space name ("G",
// "RGB", "CMYK") then its components; atoms name the style words.

#include "host/document/richtext/span_cabinets.h"

#include <cmath>
#include <limits>
#include <utility>

#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"

namespace verdant::rich_contents {

namespace {

namespace keys {
// Converts spans to and from the cabinets a plug-in sees. A list is a cabinet keyed by decimal
// index from "0", and each entry is a cabinet holding the text and the style. Reading accepts a
// word as atom or text and a number as double or integer, and missing values keep their defaults,
// but a list entry that is no cabinet raises an error. Writing leaves out unset styles and keeps
// each new cabinet in an OwnedCabinet until its parent or the caller takes it.
constexpr const char* kText = "text";
constexpr const char* kFontFamily = "fontFamily";
constexpr const char* kTextSize = "textSize";
constexpr const char* kFontWeight = "fontWeight";
constexpr const char* kFontStyle = "fontStyle";
constexpr const char* kFontStretch = "fontStretch";
constexpr const char* kTextColor = "textColor";
constexpr const char* kUnderline = "underline";
constexpr const char* kStrikethrough = "strikethrough";
constexpr const char* kSuperscript = "superscript";
constexpr const char* kSubscript = "subscript";
constexpr const char* kAlignment = "alignment";
constexpr const char* kEndParagraph = "endParagraph";
}  // namespace keys

constexpr const char* kOperation = "CoreTool.SetRichContents";
// The plug-in's unset weight.
constexpr std::int32_t kUnsetWeight = 0;

/// The text of an entry that is a host text or a plain string.
std::u16string TextEntry(SXCabinet cabinet, const char* key) {
  if (SXText text = cabinet_ops::GetText(cabinet, key)) {
    // The units are copied out first, because the text object is destroyed on the next line.
    std::u16string units = TextOf(text, kOperation).units;
    host_texts::DestroyText(text);
    return units;
  }
  if (const char* bytes = cabinet_ops::GetString(cabinet, key))
    return std::u16string(bytes, bytes + std::char_traits<char>::length(bytes));
  // A missing entry reads the same as an empty text.
  return {};
}

/// An atom's name, or a text entry's; empty when neither.
std::string WordEntry(SXCabinet cabinet, const char* key) {
  // Atoms are tried first; the null atom as default marks that none was found.
  const SXAtom atom = cabinet_ops::GetAtom(cabinet, key, kNullAtom);
  if (atom != kNullAtom) return AtomText(atom);
  const std::u16string text = TextEntry(cabinet, key);
  std::string word;
  for (const char16_t unit : text)
    if (unit < 0x80) word += static_cast<char>(unit);
  return word;
}

std::optional<double> NumberEntry(SXCabinet cabinet, const char* key) {
  // NaN is the default handed in, so getting it back means no double was found, and the entry is
  // tried as an integer next.
  const double value = cabinet_ops::GetDouble(cabinet, key, std::nan(""));
  if (!std::isnan(value)) return value;
  // The lowest 32-bit value plays the same part for integers, so an entry holding exactly that
  // number counts as missing.
  constexpr std::int32_t kAbsent = std::numeric_limits<std::int32_t>::min();
  const std::int32_t number = cabinet_ops::GetInt(cabinet, key, kAbsent);
  if (number != kAbsent) return number;
  return std::nullopt;
}

std::optional<std::array<double, 3>> ColorEntry(SXCabinet cabinet) {
  SXCabinet color = cabinet_ops::GetCabinet(cabinet, keys::kTextColor);
  if (color == nullptr) return std::nullopt;
  const std::string space = WordEntry(color, "0");
  // Missing components count as 0 and do not reject the colour.
  const auto at = [&](const char* key) { return NumberEntry(color, key).value_or(0.0); };
  if (space == "RGB") return std::array<double, 3>{at("1"), at("2"), at("3")};
  // Grey has one component, used for all three channels.
  if (space == "G" || space == "Gray") return std::array<double, 3>{at("1"), at("1"), at("1")};
  if (space == "CMYK") {
    const double k = at("4");
    // Each channel is what its ink and the black leave over. Cyan 1 with black 0.5 and no other
    // ink gives 0, 0.5, 0.5.
    return std::array<double, 3>{(1 - at("1")) * (1 - k), (1 - at("2")) * (1 - k),
                                 (1 - at("3")) * (1 - k)};
  }
  return std::nullopt;  // transparent or unknown: no colour of its own
}

}  // namespace

// The endParagraph entry is not read back: line ends are taken from the text alone.
RichSpan SpanOfCabinet(SXCabinet cabinet) {
  RichSpan span;
  span.text = TextEntry(cabinet, keys::kText);
  RichSpanStyle& style = span.style;
  if (SXCabinet families = cabinet_ops::GetCabinet(cabinet, keys::kFontFamily)) {
    const std::int32_t count = cabinet_ops::CabinetCount(families);
    for (std::int32_t i = 0; i < count; ++i) {
      std::string name = WordEntry(families, std::to_string(i).c_str());
      // Empty names are skipped, so later families move up and the order of preference holds.
      if (!name.empty()) style.fontFamily.push_back(std::move(name));
    }
  }
  style.textSize = NumberEntry(cabinet, keys::kTextSize);
  // A weight of 0 means unset and leaves the optional empty. Other values lose their fraction, so
  // 650.5 becomes 650.
  if (const std::optional<double> weight = NumberEntry(cabinet, keys::kFontWeight);
      weight && *weight != kUnsetWeight)
    style.fontWeight = static_cast<int>(*weight);
  style.fontStyle = WordEntry(cabinet, keys::kFontStyle);
  style.fontStretch = WordEntry(cabinet, keys::kFontStretch);
  style.textColor = ColorEntry(cabinet);
  style.underline = cabinet_ops::GetBool(cabinet, keys::kUnderline, false);
  style.strikethrough = cabinet_ops::GetBool(cabinet, keys::kStrikethrough, false);
  style.superscript = cabinet_ops::GetBool(cabinet, keys::kSuperscript, false);
  style.subscript = cabinet_ops::GetBool(cabinet, keys::kSubscript, false);
  style.alignment = WordEntry(cabinet, keys::kAlignment);
  return span;
}

namespace {

/// A cabinet destroyed unless handed on, so a failure part way leaks none.
class OwnedCabinet {
 public:
  OwnedCabinet() : cabinet_(cabinet_ops::NewCabinet()) {}
  // Takes over a cabinet that already exists; the caller must not destroy it as well.
  explicit OwnedCabinet(SXCabinet cabinet) : cabinet_(cabinet) {}
  ~OwnedCabinet() { cabinet_ops::DestroyCabinet(cabinet_); }
  // Copying is ruled out because two owners would destroy the same cabinet twice.
  OwnedCabinet(const OwnedCabinet&) = delete;
  OwnedCabinet& operator=(const OwnedCabinet&) = delete;
  SXCabinet get() const { return cabinet_; }
  // Nulls the member, so the destructor no longer holds the cabinet that was handed on.
  SXCabinet release() { return std::exchange(cabinet_, nullptr); }

 private:
  SXCabinet cabinet_;
};

/// Hands a new cabinet to its parent under the key.
void PutOwned(SXCabinet parent, const char* key, OwnedCabinet& child) {
  // The order matters: until the put has succeeded the child still owns its cabinet, so an error
  // raised there does not leak it.
  cabinet_ops::PutCabinet(parent, key, child.get());
  child.release();
}

void PutWord(SXCabinet cabinet, const char* key, const std::string& word) {
  // An empty word means unset and makes no entry. Words go in as atoms, the form WordEntry looks
  // for first.
  if (!word.empty()) cabinet_ops::PutAtom(cabinet, key, InternAtom(word));
}

}  // namespace

// Adds entries to a cabinet the caller keeps. Unset values remove nothing, so entries already
// there under those keys stay.
void PutSpanStyle(SXCabinet cabinet, const RichSpanStyle& style) {
  if (!style.fontFamily.empty()) {
    // Families get a cabinet of their own, keyed from "0" in order of preference, as SpanOfCabinet
    // reads them.
    OwnedCabinet families;
    for (std::size_t i = 0; i < style.fontFamily.size(); ++i)
      cabinet_ops::PutAtom(families.get(), std::to_string(i).c_str(),
                           InternAtom(style.fontFamily[i]));
    PutOwned(cabinet, keys::kFontFamily, families);
  }
  if (style.textSize) cabinet_ops::PutDouble(cabinet, keys::kTextSize, *style.textSize);
  if (style.fontWeight) cabinet_ops::PutInt(cabinet, keys::kFontWeight, *style.fontWeight);
  PutWord(cabinet, keys::kFontStyle, style.fontStyle);
  PutWord(cabinet, keys::kFontStretch, style.fontStretch);
  if (style.textColor) {
    OwnedCabinet color;
    // The space name takes key "0", so the components start at "1": pure red is "RGB", 1, 0, 0.
    // Colours are written in this form whatever space they were read from.
    cabinet_ops::PutText(color.get(), "0", NewTextObject(u"RGB"));
    for (std::size_t i = 0; i < 3; ++i)
      cabinet_ops::PutDouble(color.get(), std::to_string(i + 1).c_str(), (*style.textColor)[i]);
    PutOwned(cabinet, keys::kTextColor, color);
  }
  const struct {
    const char* key;
    bool on;
  } flags[] = {{keys::kUnderline, style.underline},
               {keys::kStrikethrough, style.strikethrough},
               {keys::kSuperscript, style.superscript},
               {keys::kSubscript, style.subscript}};
  // Only flags that are on are written, which matches the false that reading assumes for a missing
  // one.
  for (const auto& flag : flags)
    if (flag.on) cabinet_ops::PutBool(cabinet, flag.key, true);
  PutWord(cabinet, keys::kAlignment, style.alignment);
}

SXCabinet CabinetOfSpan(const RichSpan& span) {
  OwnedCabinet owned;
  const SXCabinet cabinet = owned.get();
  cabinet_ops::PutText(cabinet, keys::kText, NewTextObject(span.text));
  PutSpanStyle(cabinet, span.style);
  // Derived from the last character: "abc" followed by CR or LF sets the flag, while a line end in
  // the middle of the text does not.
  if (!span.text.empty() && IsLineEnd(span.text.back()))
    cabinet_ops::PutBool(cabinet, keys::kEndParagraph, true);
  return owned.release();
}

// A null list gives no spans. The where text only serves the error message, to say which list was
// at fault.
RichSpans SpansOfCabinet(SXCabinet spans, const std::string& where) {
  RichSpans out;
  if (spans == nullptr) return out;
  const std::int32_t count = cabinet_ops::CabinetCount(spans);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string key = std::to_string(i);
    // Keys must run without gaps: with a count of 2, both "0" and "1" have to hold cabinets, or
    // the whole read ends in an error.
    SXCabinet span = cabinet_ops::GetCabinet(spans, key.c_str());
    if (span == nullptr)
      RaiseError(kErrBadParameter,
                 std::string(kOperation) + ": span " + key + " of " + where + " is not a cabinet");
    out.push_back(SpanOfCabinet(span));
  }
  return out;
}

SXCabinet CabinetOfSpans(const RichSpans& spans) {
  OwnedCabinet cabinet;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // Wrapped at once, so that the finished span is destroyed if putting it into the list fails.
    OwnedCabinet span(CabinetOfSpan(spans[i]));
    PutOwned(cabinet.get(), std::to_string(i).c_str(), span);
  }
  return cabinet.release();
}

}  // namespace verdant::rich_contents
