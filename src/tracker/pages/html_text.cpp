/*
 * Turns text and markup taken from feeds into HTML that the tracker's pages can embed. EscapeText
 * decodes UTF-8 and writes ASCII with character references, and SafeLink resolves an address
 * against a base or refuses it. SanitizeDescription uses both: it walks the markup once, copies no
 * tag through but writes the kept ones anew from their names, and closes whatever is left open.
 * StripMarkup goes the other way and yields plain text, which still needs escaping before it
 * enters a page. The functions share no changing state, so they can be called in any order.
 */
#include "tracker/pages/html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace vidadi::pages {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// The next code point of UTF-8 text; bad bytes give U+FFFD one at a time.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The lead byte gives the number of continuation bytes and the first bits of the value. For E2
  // 82 AC that is two more bytes and the value 2, which grows to 0x82 and then to 0x20AC.
  const unsigned char first = byte(at);
  if (first < 0x80) return ++at, first;
  int extra = 0;
  char32_t value = 0;
  if ((first & 0xE0) == 0xC0)
    extra = 1, value = first & 0x1F;
  else if ((first & 0xF0) == 0xE0)
    extra = 2, value = first & 0x0F;
  else if ((first & 0xF8) == 0xF0)
    extra = 3, value = first & 0x07;
  else
    return ++at, kReplacement;
  for (int i = 1; i <= extra; ++i) {
    // A cut or broken sequence advances by its first byte only, so the bytes after it are read
    // again on their own. E2 82 41 gives two replacements and then "A", and a following markup
    // character is not swallowed.
    if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80) return ++at, kReplacement;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  // A longer form than needed is refused, though all its bytes are consumed: C0 BC would otherwise
  // decode to "<". Surrogates and values beyond U+10FFFF also end as one replacement.
  const bool overlong = (extra == 1 && value < 0x80) || (extra == 2 && value < 0x800) ||
                        (extra == 3 && value < 0x10000);
  if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

// Writes the shortest form and does not check the value: 0xA9 becomes C2 A9. A surrogate that came
// from a numeric entity is written as three bytes, which NextCodePoint later reads as U+FFFD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned because std::tolower is undefined for negative values other than
  // EOF, which a plain char above 127 could become.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

/// Decodes one entity at `at` (just after the '&'); false when it is none.
bool DecodeEntity(std::string_view text, std::size_t& at, char32_t& out) {
  const std::size_t end = text.find(';', at);
  // At most 10 characters may stand between "&" and ";", so a lone ampersand in running text does
  // not pair with a distant semicolon. `at` and `out` change only on success, which lets the
  // caller fall back to the plain "&".
  if (end == std::string_view::npos || end - at > 10 || end == at) return false;
  const std::string name(text.substr(at, end - at));
  char32_t value = 0;
  if (name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    for (const char c : digits) {
      if (hex ? !std::isxdigit(static_cast<unsigned char>(c))
              : !std::isdigit(static_cast<unsigned char>(c)))
        return false;
      // For "#x41" the value goes from 4 to 4 * 16 + 1 = 65, the letter A.
      value = value * (hex ? 16 : 10) +
              static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c))
                                        ? c - '0'
                                        : std::tolower(c) - 'a' + 10);
      // Tested after each digit, not at the end, so the value cannot overflow 32 bits before it is
      // refused.
      if (value > 0x10FFFF) return false;
    }
  } else {
    static const std::array<std::pair<const char*, char32_t>, 7> kNamed{{{"amp", '&'},
                                                                         {"lt", '<'},
                                                                         {"gt", '>'},
                                                                         {"quot", '"'},
                                                                         {"apos", '\''},
                                                                         {"nbsp", 0xA0},
                                                                         {"copy", 0xA9}}};
    // The comparison is case-sensitive: "&amp;" is decoded, "&AMP;" stays as it stands.
    const auto found = std::find_if(kNamed.begin(), kNamed.end(),
                                    [&](const auto& entry) { return name == entry.first; });
    if (found == kNamed.end()) return false;
    value = found->second;
  }
  out = value;
  at = end + 1;
  return true;
}

/// Text with its entities decoded (unknown ones kept as they stand).
std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass only, and decoded text is not scanned again: "&amp;lt;" becomes "&lt;", not "<". When
  // no entity is found, just the "&" is copied and the scan goes on with the next character.
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      std::size_t at = i + 1;
      char32_t value = 0;
      if (DecodeEntity(text, at, value)) {
        AppendUtf8(out, value);
        i = at;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string TrimmedSpace(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return std::string(text.substr(first, last - first + 1));
}

// Only the text is lowered, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// ---- the description's markup ----

/// Elements kept, without attributes (a's href excepted).
constexpr std::array kKeptTags{
    "p",     "br",         "b",   "i",    "em",    "strong", "u",    "s",   "ul",   "ol",
    "li",    "blockquote", "pre", "code", "h1",    "h2",     "h3",   "h4",  "h5",   "h6",
    "table", "tr",         "td",  "th",   "thead", "tbody",  "span", "div", "hr",   "sub",
    "sup",   "a",          "dl",  "dt",   "dd",    "small",  "big",  "tt",  "cite", "q"};
/// Elements whose content goes with them.
constexpr std::array kDroppedWhole{"script",   "style",  "iframe", "frame",  "frameset", "object",
                                   "embed",    "applet", "form",   "select", "textarea", "noscript",
                                   "template", "svg",    "math",   "head",   "title",    "button"};
// These are written as a lone opening tag and never wait for an end. A name here must be in
// kKeptTags as well, because that list is tested first.
constexpr std::array kEmpty{"br", "hr"};

template <std::size_t N>
bool In(const std::array<const char*, N>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// Holds all that is taken from a source tag. Other attributes, such as styles and event handlers,
// are read past and dropped, so they cannot reach the output.
struct Tag {
  std::string name;  // lower case
  bool closing = false;
  std::string href;
  std::string alt;
};

/// Reads the attributes of a tag between `at` and its '>'.
void ReadAttributes(std::string_view text, std::size_t at, std::size_t end, Tag& tag) {
  while (at < end) {
    while (at < end && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '/'))
      ++at;
    const std::size_t nameStart = at;
    while (at < end && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '=' &&
           text[at] != '/')
      ++at;
    const std::string name = Lower(text.substr(nameStart, at - nameStart));
    while (at < end && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    std::string value;
    if (at < end && text[at] == '=') {
      ++at;
      while (at < end && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
      if (at < end && (text[at] == '"' || text[at] == '\'')) {
        const char quote = text[at++];
        const std::size_t close = text.find(quote, at);
        // The value stops at the tag's end if its quote closes later or not at all. `at` may then
        // become end + 1, which simply ends the loop.
        const std::size_t stop = close == std::string_view::npos || close > end ? end : close;
        value = std::string(text.substr(at, stop - at));
        at = stop + 1;
      } else {
        // An unquoted value runs up to white space, so slashes inside an address belong to it,
        // unlike slashes between attributes.
        const std::size_t start = at;
        while (at < end && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        value = std::string(text.substr(start, at - start));
      }
    }
    // Entities are decoded before the link is judged, so SafeLink sees a scheme spelled with
    // entities in its plain form. When an attribute is repeated, the last one counts.
    if (name == "href") tag.href = DecodeEntities(value);
    if (name == "alt") tag.alt = DecodeEntities(value);
    if (name.empty() && at == nameStart) ++at;
  }
}

/// The end of the tag that starts at `at` ('<'): the index of its '>',
/// quotes respected; npos when it does not end.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  // Remembers which quote is open, so the ">" in title="a>b" does not end the tag, and an
  // apostrophe inside double quotes does not close them.
  char quote = 0;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (quote != 0) {
      if (text[i] == quote) quote = 0;
    } else if (text[i] == '"' || text[i] == '\'') {
      quote = text[i];
    } else if (text[i] == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string EscapeText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  for (std::size_t at = 0; at < utf8.size();) {
    // Malformed UTF-8 arrives here as U+FFFD and comes out as "&#65533;".
    const char32_t c = NextCodePoint(utf8, at);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Control characters are dropped, except tab, line feed and carriage return. DEL goes the
        // same way just below.
        if (c < 32 && c != '\t' && c != '\n' && c != '\r') break;
        if (c == 127) break;
        // Everything beyond ASCII becomes a numeric reference, so the page reads the same whatever
        // encoding the view assumes: the bytes C3 A9 come out as "&#233;".
        if (c > 127) {
          out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// Returns an absolute address or an empty string, which callers take as no link. The result is not
// escaped, so it must go through EscapeAttribute before it is put in a tag.
std::string SafeLink(std::string_view link, std::string_view base) {
  std::string text = TrimmedSpace(link);
  // No control characters or spaces inside an address: they hide schemes.
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 33 || c == 127; }))
    return {};
  if (text.empty()) return {};
  for (const char* scheme : {"http://", "https://", "mailto:", "verdant:"})
    if (StartsWithNoCase(text, scheme)) return text;
  // A colon before the first slash marks a scheme that is not in the list above, so "javascript:x"
  // is refused. In "a/b:c" the colon comes after a slash and the link counts as relative.
  const std::size_t colon = text.find(':');
  const std::size_t slash = text.find('/');
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return {};
  // Relative: only against a web base.
  const std::string baseText(base);
  if (!StartsWithNoCase(baseText, "http://") && !StartsWithNoCase(baseText, "https://")) return {};
  const std::size_t hostStart = baseText.find("//") + 2;
  const std::size_t pathStart = baseText.find('/', hostStart);
  const std::string origin =
      pathStart == std::string::npos ? baseText : baseText.substr(0, pathStart);
  // Two leading slashes name another host, so only the base's scheme is put in front. This must be
  // tested before the single slash, which would match as well.
  if (text.starts_with("//")) return baseText.substr(0, baseText.find(':') + 1) + text;
  if (text.starts_with("/")) return origin + text;
  if (text.starts_with("#") || text.starts_with("?")) return {};
  // A base without a path gets a slash first; otherwise rfind would find the slashes of the scheme
  // and cut off the host. With a base path of /a/b.xml, the link "c.html" becomes /a/c.html on the
  // same host.
  std::string folder = pathStart == std::string::npos ? origin + "/" : baseText;
  folder = folder.substr(0, folder.rfind('/') + 1);
  return folder + text;
}

std::string SanitizeDescription(std::string_view html, std::string_view base) {
  std::string out;
  out.reserve(html.size());
  // Names of the elements written but not yet closed, outermost first. The output stays balanced
  // because an end tag is written only for a name on this list.
  std::vector<std::string> open;
  std::string skipping;  // an element dropped whole, until its end
  std::size_t at = 0;
  const auto text = [&](std::string_view run) {
    // Decoding first and escaping afterwards keeps text as text: "&lt;b&gt;" is decoded to "<b>"
    // and written as "&lt;b&gt;" again, never as a tag.
    if (skipping.empty()) out += EscapeText(DecodeEntities(run));
  };
  while (at < html.size()) {
    const std::size_t lt = html.find('<', at);
    if (lt == std::string_view::npos) {
      text(html.substr(at));
      break;
    }
    text(html.substr(at, lt - at));
    if (html.substr(lt, 4) == "<!--") {
      const std::size_t close = html.find("-->", lt + 4);
      // A comment that does not end takes the rest of the description with it.
      at = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    const std::size_t gt = TagEnd(html, lt);
    if (gt == std::string_view::npos) {
      text(html.substr(lt));  // a '<' that starts no tag is text
      break;
    }
    at = gt + 1;
    Tag tag;
    std::size_t nameAt = lt + 1;
    if (nameAt < gt && html[nameAt] == '/') tag.closing = true, ++nameAt;
    std::size_t nameEnd = nameAt;
    while (nameEnd < gt && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
    tag.name = Lower(html.substr(nameAt, nameEnd - nameAt));
    if (tag.name.empty()) continue;  // <!DOCTYPE>, <?xml?>, stray '<'
    if (!skipping.empty()) {
      // Inside a dropped element only its own end tag counts, and other tags are passed over. If
      // that end never comes, the rest of the text is dropped.
      if (tag.closing && tag.name == skipping) skipping.clear();
      continue;
    }
    if (In(kDroppedWhole, tag.name)) {
      // A self-closed tag has no content to drop, so "<svg/>" vanishes without starting a skip.
      if (!tag.closing && html[gt - 1] != '/') skipping = tag.name;
      continue;
    }
    ReadAttributes(html, nameEnd, gt, tag);
    if (tag.name == "img") {
      // Pictures are not kept; their alternative text stands in for them.
      if (!tag.alt.empty()) out += EscapeText(tag.alt);
      continue;
    }
    // An unknown element loses only its tags, while the text inside it stays.
    if (!In(kKeptTags, tag.name)) continue;
    if (tag.closing) {
      const auto found = std::find(open.rbegin(), open.rend(), tag.name);
      // An end tag without an open partner is dropped. Copied through, it could close an element
      // of the page around the description.
      if (found == open.rend()) continue;
      // Closes what is open inside it too.
      const std::size_t keep = static_cast<std::size_t>(open.rend() - found) - 1;
      while (open.size() > keep) {
        out += "</" + open.back() + ">";
        open.pop_back();
      }
      continue;
    }
    if (In(kEmpty, tag.name)) {
      out += "<" + tag.name + ">";
      continue;
    }
    if (tag.name == "a") {
      const std::string link = SafeLink(tag.href, base);
      // A refused link still writes a bare <a>, so that its end tag has something to match.
      out += link.empty() ? "<a>" : "<a href=\"" + EscapeAttribute(link) + "\">";
    } else {
      out += "<" + tag.name + ">";
    }
    open.push_back(tag.name);
  }
  // Closes the innermost element first, so that the markup a caller appends after the description
  // is not nested inside it.
  while (!open.empty()) {
    out += "</" + open.back() + ">";
    open.pop_back();
  }
  return out;
}

// Simpler than the sanitizer: a tag ends at the first ">", even one inside quotes, and the content
// of each element stays, that of scripts included. A "<" without a later ">" drops the rest.
std::string StripMarkup(std::string_view html) {
  std::string out;
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t lt = html.find('<', at);
    out += html.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at);
    if (lt == std::string_view::npos) break;
    const std::size_t gt = html.find('>', lt);
    if (gt == std::string_view::npos) break;
    at = gt + 1;
  }
  // Entities are decoded after the tags are gone, so a "<" written as an entity survives as a
  // character and is not taken for markup.
  return TrimmedSpace(DecodeEntities(out));
}

}  // namespace vidadi::pages
