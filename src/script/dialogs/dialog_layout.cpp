/*
 * Turns a script's dialog description, a nested dictionary, into the layout text that a dialog is
 * built from. DialogText writes the dialog's own attributes and then its elements; ElementText
 * does the same for one element and recurses into its children. Both collect attributes in an
 * AttributeList and get sizes from MeasureExpression. On the way they record in pictures_ and
 * backgrounds_ what the text does not carry. An element nested too deep sets tooDeep_, and
 * DialogText, which clears that flag at its start, then gives no text at all.
 */
#include "script/dialogs/dialog_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/agg/agg_containers.h"
#include "script/dialogs/agg_texts.h"

namespace vidadi {

namespace {

constexpr std::size_t kMaxStaticTextChars = 512;
constexpr std::int32_t kCharWidthUnits = 10;
constexpr const char* kWarningLabelId = "____";

// An entry that exists but holds an empty value counts as absent. The kind is tested first, so a
// value that is no text-keyed dictionary just answers false.
bool Has(CAgg& dict, const char* key) {
  return dict.GetKind() == kAggStringDict && dict.HasEntryByName(key) &&
         dict.EntryByName(key).GetKind() != kAggEmpty;
}

// The result is a reference, and DialogText also assigns through it to build its wrapper from an
// empty value.
CAgg& Entry(CAgg& dict, const char* key) { return dict.EntryByName(key); }

std::string Text(CAgg& dict, const char* key) {
  return Has(dict, key) ? AggUtf8(Entry(dict, key)) : std::string();
}

bool Flag(CAgg& dict, const char* key) {
  if (!Has(dict, key)) return false;
  CAgg copy = Entry(dict, key);
  return copy.AsBool();
}

/// The first `count` characters of UTF-8 text (a character is a code point).
std::string FirstChars(const std::string& text, std::size_t count) {
  // Each turn takes one lead byte and then its continuation bytes (10xxxxxx), so the cut does not
  // split a character: with a count of 1, the two bytes C3 A9 stay together.
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

// Collects the attributes that go between the parentheses of one element or of the dialog. Apart
// from Add, the writing methods leave out a key that is absent, so callers can name every possible
// attribute without testing for it first.
class AttributeList {
 public:
  // Writes the value as it stands, so the caller must have quoted or checked it. Two calls give
  // "name: 'A' , width: 20 ", with a space before the comma.
  void Add(const std::string& key, const std::string& value) {
    if (!text_.empty()) text_ += ", ";
    text_ += key + ": " + value + " ";
  }
  // A false flag and a missing one look the same in the text: neither is written.
  void Boolean(CAgg& dict, const char* key) {
    if (Flag(dict, key)) Add(key, "'true'");
  }
  void Quoted(CAgg& dict, const char* key) {
    if (Has(dict, key)) Add(key, QuotedLayoutText(Text(dict, key)));
  }
  /// Raw values are identifiers only: anything else could carry layout of
  /// its own past the quoting, so it is left out.
  void Raw(CAgg& dict, const char* key) {
    if (!Has(dict, key)) return;
    const std::string value = Text(dict, key);
    if (IsLayoutIdentifier(value)) Add(key, value);
  }
  // `as` is the name written, which may differ from the key read: a char_width of 20 with
  // multiplier 10 comes out as "width: 10 * (20)". The parentheses keep a compound measure whole
  // under the multiplication.
  void Measure(CAgg& dict, const char* key, const char* as, std::int32_t multiplier) {
    if (!Has(dict, key)) return;
    CAgg value = Entry(dict, key);
    const std::string measure = MeasureExpression(value, ',');
    if (multiplier == 1) {
      Add(as, measure);
    } else {
      Add(as, std::to_string(multiplier) + " * (" + measure + ")");
    }
  }
  // The first key present wins, in the order key, plain, chars. With dwidth 300 and char_width 20
  // only "dwidth: 300" is written; char_width counts only when the other two are absent, and is
  // then written under the main key.
  void Size(CAgg& dict, const char* key, const char* plain, const char* chars) {
    if (Has(dict, key)) {
      Measure(dict, key, key, 1);
    } else if (Has(dict, plain)) {
      Measure(dict, plain, plain, 1);
    } else {
      Measure(dict, chars, key, kCharWidthUnits);
    }
  }
  void Font(CAgg& dict) {
    // -1 means the element has no "font" and writes nothing, while a font name that is not listed
    // still writes "font_id: 0".
    const std::int32_t code = FontCodeOf(dict);
    if (code != -1) Add("font_id", std::to_string(code));
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Converting a double outside the target's range is undefined in C++, so NaN and the infinities
// become 0 and other values are clamped before the cast: 3e9 gives 2147483647, -2.7 gives -2.
std::int32_t IntOf(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(std::clamp(value, kMin, kMax)));
}

// The separator applies to this array only; an array nested in it is joined with commas. [1, 2, 3]
// with '+' gives "1+2+3", and an empty array gives "".
std::string Joined(CAgg& array, char separator) {
  std::string out;
  bool first = true;
  for (CAgg& element : array.AsArray()) {
    if (!first) out += separator;
    first = false;
    out += MeasureExpression(element, ',');
  }
  return out;
}

}  // namespace

std::string QuotedLayoutText(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    // The backslash needs escaping as much as the quote: a text ending in one would otherwise
    // escape the closing quote and run on into the layout.
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

bool IsLayoutIdentifier(const std::string& text) {
  // The cast to unsigned char is needed here and below, because the <cctype> functions are
  // undefined for negative char values, which UTF-8 bytes can be.
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) != 0) return false;
  for (const char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return false;
  return true;
}

// Works down the value recursively; the separator matters only if the value itself is an array.
// For {max: [{string_width: "OK"}, 40]} the "max" branch passes the array to Joined, whose
// elements give "string_width(string: 'OK')" and "40", so the result is "max(string_width(string:
// 'OK'),40)".
std::string MeasureExpression(CAgg& value, char separator) {
  CAgg v = value;
  v.ConvertToOneOf({kAggInt, kAggDouble, kAggText, kAggArray, kAggStringDict});
  switch (v.GetKind()) {
    case kAggDouble:
      return std::to_string(IntOf(v.AsDouble()));
    case kAggInt:
      return std::to_string(v.AsInt());
    case kAggArray:
      return Joined(v, separator);
    case kAggStringDict: {
      CAggStringDict& dict = v.AsStringDict();
      // An operator is a dictionary of exactly one entry, the key naming it and the value holding
      // its operands. With none or several there is no single operator to pick, and the measure is
      // empty.
      if (dict.size() != 1) return {};
      auto only = dict.begin();
      CAgg key(only->first.get());
      const std::string k = AggUtf8(key);
      CAgg& w = only->second;
      if (w.GetKind() == kAggAtomDict) w.ConvertTo(kAggStringDict);  // inside an array's element
      // The operand is either the bare text or a dictionary that also carries a font. {string:
      // "Hi", font: "dialog", bold: true} gives "string_width(string: 'Hi', font_id: 5)"; without
      // a font, FontCodeOf's -1 is raised to 0.
      if (k == "string_width" || k == "zstring_width") {
        const bool z = k == "zstring_width";
        const char* inner = z ? "zstring" : "string";
        std::string out = k + "(" + inner + ": ";
        if (w.GetKind() == kAggStringDict) {
          out += MeasureExpression(Entry(w, inner), ',');
          out += ", font_id: " + std::to_string(std::max(0, FontCodeOf(w)));
        } else {
          out += MeasureExpression(w, ',');
        }
        return out + ")";
      }
      // Each operator brings its own parentheses, so nesting keeps its meaning without precedence
      // rules: {prod: [{sum: [1, 2]}, 3]} gives "((1+2)*3)".
      if (k == "sum") return "(" + MeasureExpression(w, '+') + ")";
      if (k == "diff") return "(" + MeasureExpression(w, '-') + ")";
      if (k == "prod") return "(" + MeasureExpression(w, '*') + ")";
      if (k == "quot") return "(" + MeasureExpression(w, '/') + ")";
      if (k == "static_text_height") return "gStaticTextHeight";
      if (k == "edit_text_height") return "gEditTextHeight";
      if (k == "max" || k == "min" || k == "max_char_width" || k == "max_digit_width")
        return k + "(" + MeasureExpression(w, ',') + ")";
      // An operator name not listed gives an empty measure, so the script's key is never copied
      // into the layout.
      return {};
    }
    default:
      // Text is quoted, so a string such as 1 + 2 arrives as the literal '1 + 2' and not as an
      // expression.
      return QuotedLayoutText(AggUtf8(v));
  }
}

// The style is 0 plain, 1 italic, 2 bold, 3 both, and each step adds 2 to the code: "dialog" takes
// 1, 3, 5, 7 and "palette" 2, 4, 6, 8, so a bold palette font is 2 + 2 * 2 = 6. "title" and
// "heading" ignore the style, and any other name gives 0.
std::int32_t FontCodeOf(CAgg& element) {
  if (!Has(element, "font")) return -1;
  const std::string font = Text(element, "font");
  const int style = (Flag(element, "italic") ? 1 : 0) + (Flag(element, "bold") ? 2 : 0);
  if (font == "dialog") return std::int32_t{1} + 2 * style;
  if (font == "palette") return std::int32_t{2} + 2 * style;
  if (font == "title") return 14;
  if (font == "heading") return 15;
  return 0;
}

// An unknown colour must stay apart from code 0, which is black; hence the optional.
std::optional<std::int32_t> BackColorCode(const std::string& text) {
  struct Code {
    const char* text;
    std::int32_t code;
  };
  static constexpr Code kColors[] = {{"black", 0},
                                     {"white", 1},
                                     {"buttonBackground", 3},
                                     {"toolTipBackground", 10},
                                     {"dialogBackground", 12},
                                     {"windowBackground", 14}};
  for (const Code& color : kColors)
    if (text == color.text) return color.code;
  return std::nullopt;
}

std::int32_t GradientDirectionCode(const std::string& text) {
  if (text == "leftToRight") return 1;
  if (text == "topToBottom") return 2;
  return 0;
}

std::int32_t GradientTypeCode(const std::string& text) {
  if (text == "darkToNormal") return 1;
  if (text == "darkToLight" || text == "lightToDark") return 2;  // one code for both
  if (text == "normalToLight") return 3;
  if (text == "normalToDark") return 4;
  if (text == "lightToNormal") return 5;
  return 0;
}

// Writes "head(attributes)" and then ";" for a leaf or a braced block for a parent. A view holding
// one childless "gap" gives "view()", "{", "gap();", "}" on four lines. An element without a
// usable type is dropped together with its children.
std::string DialogLayout::ElementText(CAgg& element, int depth) {
  // Bounds the recursion over a script's data: depth 60 is still written, 61 sets the flag. The
  // empty result looks like any skipped element, so only the flag tells DialogText that something
  // was cut.
  if (depth > kMaxDescriptionDepth) {
    tooDeep_ = true;
    return {};
  }
  if (element.GetKind() == kAggAtomDict) element.ConvertTo(kAggStringDict);  // array elements
  if (element.GetKind() != kAggStringDict) return {};
  std::string type = Text(element, "type");
  // The type is written unquoted as the element's head, so it has to be a plain identifier;
  // punctuation in it would become layout structure.
  if (type.empty() || !IsLayoutIdentifier(type)) return {};
  const std::string head = type == "image" ? "picture" : type;
  AttributeList list;
  list.Boolean(element, "wrap_name");
  if (type == "static_text" && Has(element, "name")) {
    const std::string name = FirstChars(Text(element, "name"), kMaxStaticTextChars);
    list.Add("name", QuotedLayoutText(name));
  } else if (type != "edit_text") {
    list.Quoted(element, "name");  // an edit text never writes its name
  }
  list.Quoted(element, "item_id");
  list.Quoted(element, "view_id");
  list.Quoted(element, "next_tab");
  list.Size(element, "width", "dwidth", "char_width");
  list.Size(element, "height", "dheight", "char_height");
  list.Font(element);
  list.Raw(element, "align_children");
  list.Raw(element, "alignment");
  list.Raw(element, "truncate");
  list.Boolean(element, "multiline");
  if (type == "edit_text") {
    for (const char* key : {"readonly", "password", "numeric", "PopupEdit", "SpinEdit"})
      list.Boolean(element, key);
  } else if (type == "ok" || type == "ok_cancel" || type == "ok_cancel_other") {
    for (const char* key : {"ok_name", "cancel_name", "other_name"}) list.Quoted(element, key);
  } else if (type == "image") {
    // Only reserves an empty record under the item id; size and pixels are not filled in here.
    pictures_[Text(element, "item_id")] = PictureRecord{};
  } else if (type == "radio") {
    list.Quoted(element, "group_id");
  } else if (type == "view" || type == "cluster") {
    const std::string id = Text(element, "item_id");
    const auto color = BackColorCode(Text(element, "back_color"));
    // A background is recorded only with both an item id to find the pane by and a listed colour;
    // a gradient without such a colour is ignored.
    if (!id.empty() && color)
      backgrounds_.push_back({id, *color,
                              GradientDirectionCode(Text(element, "gradient_direction")),
                              GradientTypeCode(Text(element, "gradient_type")), false});
  }
  std::string out = head + "(" + list.text() + ")";
  std::string children;
  if (Has(element, "elements")) {
    CAgg elements = Entry(element, "elements");
    elements.ConvertTo(kAggArray);
    for (CAgg& child : elements.AsArray()) children += ElementText(child, depth + 1);
  }
  // A parent whose children all came out empty is written as a leaf.
  if (children.empty()) return out + ";\n";
  return out + "\n{\n" + children + "}\n";
}

std::optional<std::string> DialogLayout::DialogText(CAgg& description, bool untrusted) {
  tooDeep_ = false;
  if (description.GetKind() != kAggStringDict) description.ConvertTo(kAggStringDict);
  // An untrusted dialog's own name is not used, so it cannot replace the warning title. A trusted
  // one without a name gets the product's name.
  std::string name =
      untrusted ? LocalizedUtf8(IDS_JS_DIALOG_WARNING_TITLE) : Text(description, "name");
  if (name.empty()) name = LocalizedUtf8(IDS_PRODUCT_NAME_VERDANT);
  AttributeList list;
  list.Add("name", QuotedLayoutText(name));
  list.Quoted(description, "target_id");
  list.Quoted(description, "first_tab");
  list.Measure(description, "margin_width", "margin_width", 1);
  list.Measure(description, "margin_height", "margin_height", 1);
  list.Size(description, "width", "dwidth", "char_width");
  list.Size(description, "height", "dheight", "char_height");
  list.Raw(description, "align_children");
  if (const auto color = BackColorCode(Text(description, "back_color")))
    backgrounds_.push_back({{},
                            *color,
                            GradientDirectionCode(Text(description, "gradient_direction")),
                            GradientTypeCode(Text(description, "gradient_type")),
                            true});
  std::string out = "dialog(" + list.text() + ")\n{\n";
  CAgg elements;
  if (Has(description, "elements")) {
    elements = Entry(description, "elements");
    elements.ConvertTo(kAggArray);
  }
  if (untrusted) {
    // The script's own elements go inside a wrapper that ends with the
    // warning label, which scripts cannot reach or remove. The label takes
    // the dialog's whole width: at a width of its own it would wrap into
    // more lines than the dialog's height was fitted for, and be cut.
    CAgg wrapper;
    Entry(wrapper, "type") = CAgg(CHostText("view", HostTextForm::kPDFText));
    Entry(wrapper, "align_children") = CAgg(CHostText("align_fill", HostTextForm::kPDFText));
    CAgg& parts = Entry(wrapper, "elements");
    CAgg& page = parts.ElementAt(0);
    Entry(page, "type") = CAgg(CHostText("view", HostTextForm::kPDFText));
    // A description without elements leaves an empty value here, which Has treats as absent: the
    // page becomes a bare "view();" and the warning label still follows it.
    Entry(page, "elements") = elements;
    CAgg& cluster = parts.ElementAt(1);
    Entry(cluster, "type") = CAgg(CHostText("cluster", HostTextForm::kPDFText));
    Entry(cluster, "align_children") = CAgg(CHostText("align_fill", HostTextForm::kPDFText));
    CAgg& label = Entry(cluster, "elements").ElementAt(0);
    Entry(label, "type") = CAgg(CHostText("static_text", HostTextForm::kPDFText));
    Entry(label, "item_id") = CAgg(CHostText(kWarningLabelId, HostTextForm::kPDFText));
    const std::string warning = LocalizedUtf8(IDS_JS_DIALOG_WARNING);
    // The warning is localized and may go beyond ASCII, so it is passed as UTF-8; the literals
    // around it are plain ASCII.
    Entry(label, "name") = CAgg(CHostText(warning.c_str(), HostTextForm::kUnicode, kUnicodeUTF8));
    Entry(label, "multiline") = CAgg(true);
    // The wrapper is depth 0 and the page 1, so the script's elements start at 2, against 1 in the
    // branch below. An untrusted dialog thus has 59 levels for its own elements and a trusted one
    // 60.
    out += ElementText(wrapper, 0);
  } else if (elements.GetKind() == kAggArray) {
    for (CAgg& child : elements.AsArray()) out += ElementText(child, 1);
  }
  // Tested after the whole walk: the partial text is thrown away rather than shown with elements
  // missing.
  if (tooDeep_) return std::nullopt;
  return out + "}";
}

}  // namespace vidadi
