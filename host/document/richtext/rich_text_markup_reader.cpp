// Reading rich text markup with expat. Markup from other writers is read as
// a browser would show it, as far as plain text with styles goes.

#include <expat.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/document/richtext/rich_text_css.h"
#include "host/document/richtext/rich_text_markup.h"
#include "host/runtime/text/unicode_formats.h"

namespace verdant::rich_contents {

namespace {

// Turns XHTML into styled spans by running expat over a UTF-8 copy and passing its callbacks to
// one MarkupReader. The reader keeps a stack of open elements, each with its inherited style plus
// its own changes, and text takes the style of the innermost one. A closing block does not write
// its line end at once; flags remember it, and the CR is written when the next block or text
// arrives, so the last paragraph adds none. The spans are taken only after the whole parse has
// succeeded.
constexpr char16_t kParagraphEnd = u'\r';
constexpr char16_t kByteOrderMark = 0xFEFF;
// Markup beyond this is damage, not a comment's text.
constexpr std::size_t kMaxMarkupBytes = std::size_t{16} << 20;
// HTML names that XHTML writers use without declaring them.
struct NamedEntity {
  const char* name;
  // A single UTF-16 unit, so the table can hold only characters up to U+FFFF.
  char16_t unit;
};
constexpr NamedEntity kHtmlEntities[] = {
    {"nbsp", 0x00A0},   {"ensp", 0x2002},  {"emsp", 0x2003},   {"thinsp", 0x2009},
    {"ndash", 0x2013},  {"mdash", 0x2014}, {"lsquo", 0x2018},  {"rsquo", 0x2019},
    {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"hellip", 0x2026}, {"bull", 0x2022},
    {"middot", 0x00B7}, {"copy", 0x00A9},  {"reg", 0x00AE},    {"trade", 0x2122},
    {"euro", 0x20AC},   {"deg", 0x00B0},   {"laquo", 0x00AB},  {"raquo", 0x00BB},
};

// The parser is created without namespace handling, so prefixes arrive as part of the name:
// "xhtml:p" is matched as "p".
std::string_view LocalName(const char* name) {
  std::string_view view(name);
  const std::size_t colon = view.rfind(':');
  return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

bool IsBlock(std::string_view name) { return name == "p" || name == "div"; }
bool IsHidden(std::string_view name) {
  return name == "head" || name == "style" || name == "script" || name == "title";
}

/// Element styles that stand for a CSS declaration.
void ApplyElement(std::string_view name, RichSpanStyle& style) {
  if (name == "b" || name == "strong") ApplyCss("font-weight:bold", style);
  if (name == "i" || name == "em") ApplyCss("font-style:italic", style);
  if (name == "u") style.underline = true;
  if (name == "s" || name == "strike" || name == "del") style.strikethrough = true;
  if (name == "sup") ApplyCss("vertical-align:super", style);
  if (name == "sub") ApplyCss("vertical-align:sub", style);
}

class MarkupReader {
 public:
  void Start(const char* rawName, const char** attributes) {
    const std::string_view name = LocalName(rawName);
    // Inheritance works by copying the parent's style, so End only has to pop the frame to restore
    // it.
    RichSpanStyle style = frames_.empty() ? RichSpanStyle{} : frames_.back().style;
    // Element styles go in before the "style" attribute, which therefore wins: a "b" element with
    // font-weight:normal ends at 400.
    ApplyElement(name, style);
    for (const char** a = attributes; a[0] != nullptr; a += 2)
      if (LocalName(a[0]) == "style") ApplyCss(a[1], style);
    const bool hidden = IsHidden(name) || (!frames_.empty() && frames_.back().hidden);
    const bool inBlock = IsBlock(name) || (!frames_.empty() && frames_.back().inBlock);
    // Within a span, blank text counts as content even outside a paragraph, but a span does not
    // cause line breaks as a block does.
    frames_.push_back({style, hidden, inBlock || name == "span"});
    if (name == "br") {
      Break();
      brEndsLine_ = true;
    } else if (IsBlock(name)) {
      // Unfinished text also forces a break, so a paragraph nested in a div after the text "a"
      // starts on its own line.
      if (blockEnded_ || lineHasContent_) Break();
      // Each new block owes its own line end again, which keeps empty paragraphs: "a", an empty
      // one and "b" read as a CR CR b.
      brEndsLine_ = false;
    }
  }

  void End(const char* rawName) {
    if (frames_.empty()) return;
    frames_.pop_back();
    // Only notes that a CR is owed. After a trailing br the line has ended already, and a second
    // CR would add a blank line.
    if (IsBlock(LocalName(rawName)) && !brEndsLine_) blockEnded_ = true;
  }

  void Characters(std::u16string_view text) {
    if (frames_.empty() || frames_.back().hidden || text.empty()) return;
    // Indentation between blocks is layout, not text.
    if (!frames_.back().inBlock && text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos)
      return;
    // The owed CR has to be written before the new text, or the two paragraphs would run together.
    if (blockEnded_) Break();
    Append(text, frames_.back().style);
    // A line end that closes a paragraph's text is that paragraph's end.
    const bool endsLine = IsLineEnd(text.back());
    lineHasContent_ = !endsLine;
    brEndsLine_ = endsLine;
  }

  void Entity(std::string_view name) {
    // Goes through Characters, so entities follow the same rules for hidden elements and pending
    // breaks. Names not in the table add nothing.
    for (const NamedEntity& entity : kHtmlEntities)
      if (name == entity.name) return Characters(std::u16string(1, entity.unit));
  }

  // Moves the spans out, so it is to be called once, when parsing is done.
  RichSpans Take() { return std::move(spans_); }

 private:
  struct Frame {
    RichSpanStyle style;
    bool hidden;
    bool inBlock;
  };

  void Break() {
    const RichSpanStyle style = frames_.empty() ? RichSpanStyle{} : frames_.back().style;
    // A break before any text still needs a span to hold it; otherwise the CR joins the last span
    // and takes that span's style.
    if (spans_.empty()) spans_.push_back({u"", style});
    spans_.back().text += kParagraphEnd;
    blockEnded_ = false;
    lineHasContent_ = false;
  }

  void Append(std::u16string_view text, const RichSpanStyle& style) {
    // Expat may deliver one run of text in several calls; joining equal styles keeps that from
    // splitting spans.
    if (spans_.empty() || !(spans_.back().style == style))
      spans_.push_back({std::u16string(), style});
    spans_.back().text += text;
  }

  std::vector<Frame> frames_;
  RichSpans spans_;
  // A block has closed and its CR has not been written yet.
  bool blockEnded_ = false;
  // Text has arrived on the current line and did not finish with a line end.
  bool lineHasContent_ = false;
  // A br or a line end in the text has already closed the line, so the closing block owes nothing.
  bool brEndsLine_ = false;
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  static_cast<MarkupReader*>(data)->Start(name, attributes);
}
void XMLCALL OnEnd(void* data, const XML_Char* name) {
  static_cast<MarkupReader*>(data)->End(name);
}
void XMLCALL OnCharacters(void* data, const XML_Char* text, int length) {
  // Expat's text is not zero-terminated, so the length must go with it.
  const std::u16string units =
      DecodeUnicode(text, static_cast<std::size_t>(length), UnicodeFormat::kUTF8);
  static_cast<MarkupReader*>(data)->Characters(units);
}
void XMLCALL OnSkippedEntity(void* data, const XML_Char* name, int isParameter) {
  if (!isParameter) static_cast<MarkupReader*>(data)->Entity(name);
}

/// Undeclared entities are reported, not fatal, once the document names an
/// external subset; so one is named when the markup has none.
std::string WithDoctype(std::string markup) {
  if (markup.find("<!DOCTYPE") != std::string::npos) return markup;
  std::size_t at = 0;
  if (markup.starts_with("<?xml")) {
    const std::size_t end = markup.find("?>");
    if (end == std::string::npos) return markup;
    // The XML declaration must stay first in the document, so the doctype goes right after it.
    at = end + 2;
  }
  markup.insert(at, "<!DOCTYPE body SYSTEM \"rich-text\">");
  return markup;
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::optional<RichSpans> ReadRichTextMarkup(const std::u16string& markup) {
  // A byte order mark would stand before the XML declaration once recoded.
  const bool marked = !markup.empty() && markup.front() == kByteOrderMark;
  const std::string encoded =
      EncodeUnicodeTerminated(marked ? markup.substr(1) : markup, UnicodeFormat::kUTF8);
  // The last byte is the terminator added by the encoder, not markup, so it is cut off before
  // parsing.
  const std::string utf8 = WithDoctype(encoded.substr(0, encoded.size() - 1));
  // This limit also keeps the size within the int that XML_Parse takes.
  if (utf8.size() > kMaxMarkupBytes) return std::nullopt;
  // The markup has been made UTF-8 whatever its declaration says.
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate("UTF-8"));
  if (!parser) return std::nullopt;
  MarkupReader reader;
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(parser.get(), &OnCharacters);
  XML_SetSkippedEntityHandler(parser.get(), &OnSkippedEntity);
  // XML_TRUE marks this as the final piece, so elements left open count as errors. On failure the
  // spans gathered so far are dropped.
  if (XML_Parse(parser.get(), utf8.data(), static_cast<int>(utf8.size()), XML_TRUE) !=
      XML_STATUS_OK)
    return std::nullopt;
  return reader.Take();
}

}  // namespace verdant::rich_contents
