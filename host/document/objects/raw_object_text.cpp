/*
 * Scans PDF syntax in place, finding where a value ends before anything is decoded. The Skip
 * functions return the position after what they pass, and SkipValue and SkipElements call each
 * other for nested containers. EntriesOf uses them to cut a dictionary into keys and values,
 * FindEntry picks one of these, and ValueOf turns its text into a library object. The results of
 * the first two are views, so the scanned text must outlive them. No state is kept between calls.
 */
#include "host/document/objects/raw_object_text.h"

#include <charconv>
#include <exception>
#include <string>

namespace verdant {

namespace {

// The library refuses containers nested deeper than this; so does the scan.
constexpr int kMaxDepth = 500;
// Equal to what find returns on a miss, so search results and scan results are compared with the
// same constant. It must be tested for before a result is used as a position.
constexpr std::size_t kEnd = std::string_view::npos;

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}
// Names, numbers and keywords are runs of these characters, so a token ends at white space or a
// delimiter: "/Type/Annot" is two tokens without a space between them.
bool IsRegular(char c) { return !IsSpace(c) && !IsDelimiter(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Past white space and comments.
std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    if (IsSpace(text[at])) {
      ++at;
    } else if (text[at] == '%') {
      while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
    } else {
      break;
    }
  }
  return at;
}

std::size_t SkipRegular(std::string_view text, std::size_t at) {
  while (at < text.size() && IsRegular(text[at])) ++at;
  return at;
}

// A sign is refused too, as neither number of a reference may carry one.
bool IsUnsigned(std::string_view token) {
  if (token.empty()) return false;
  for (const char c : token)
    if (!IsDigit(c)) return false;
  return true;
}

/// Past a literal string whose "(" is at `at`.
std::size_t SkipLiteral(std::string_view text, std::size_t at) {
  // Unescaped parentheses nest, so "(a(b)c)" goes to depth 2 and ends only where the count is back
  // at 0.
  int depth = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\\') {
      // Steps over the escaped character, so "\)" does not close the string. A backslash at the
      // very end moves past the text, which ends the loop and gives kEnd.
      ++at;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return at + 1;
    }
  }
  return kEnd;
}

/// Past a number that is the first of a reference "12 0 R", or `at`.
std::size_t SkipReferenceTail(std::string_view text, std::size_t first, std::size_t at) {
  // In "12 0 R" with first 0 and at 2, the generation spans 3 to 4, the R is at 5 and the result
  // is 6. In "1 2 3" no R follows, so only the "1" is passed and the caller scans the 2 as a value
  // of its own.
  if (!IsUnsigned(text.substr(first, at - first))) return at;
  const std::size_t generation = SkipSpace(text, at);
  const std::size_t generationEnd = SkipRegular(text, generation);
  if (generation == at || !IsUnsigned(text.substr(generation, generationEnd - generation)))
    return at;
  const std::size_t r = SkipSpace(text, generationEnd);
  if (r == generationEnd || r >= text.size() || text[r] != 'R') return at;
  // The R must be a whole token: "12 0 R]" is a reference, "12 0 Rx" is not.
  if (r + 1 < text.size() && IsRegular(text[r + 1])) return at;
  return r + 1;
}

std::size_t SkipValue(std::string_view text, std::size_t at, int depth);

/// Past the elements of a container up to its closing `close`.
std::size_t SkipElements(std::string_view text, std::size_t at, std::string_view close, int depth) {
  // The outermost container has depth 1, so 500 levels pass and the 501st is refused. This also
  // bounds the recursion through SkipValue.
  if (depth > kMaxDepth) return kEnd;
  for (;;) {
    at = SkipSpace(text, at);
    if (at >= text.size()) return kEnd;
    if (text.substr(at, close.size()) == close) return at + close.size();
    // SkipValue passes at least one character or fails, so the loop ends. Keys and values of a
    // nested dictionary are skipped alike, without checking that they pair up.
    at = SkipValue(text, at, depth);
    if (at == kEnd) return kEnd;
  }
}

/// Past one value (a reference counts as one); kEnd when it runs off the
/// text or is no value.
std::size_t SkipValue(std::string_view text, std::size_t at, int depth) {
  at = SkipSpace(text, at);
  if (at >= text.size()) return kEnd;
  switch (text[at]) {
    case '/':
      return SkipRegular(text, at + 1);
    case '(':
      return SkipLiteral(text, at);
    case '[':
      return SkipElements(text, at + 1, "]", depth + 1);
    case '<':
      if (at + 1 < text.size() && text[at + 1] == '<')
        return SkipElements(text, at + 2, ">>", depth + 1);
      // Only the closing bracket is looked for here; whether the digits between are valid is left
      // to DecodeHex.
      if (const std::size_t close = text.find('>', at); close != kEnd) return close + 1;
      return kEnd;
    default: {
      const std::size_t end = SkipRegular(text, at);
      // This is also how mismatched brackets fail: a ">>" met inside an array is neither its "]"
      // nor the start of a value.
      if (end == at) return kEnd;  // a stray delimiter
      return SkipReferenceTail(text, at, end);
    }
  }
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// A name's text after its slash, with #xx escapes decoded; nothing for a
/// name the library would read differently.
std::optional<std::string> DecodeName(std::string_view raw) {
  std::string name;
  name.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '#') {
      name += raw[i];
      continue;
    }
    // Both digits must be there: in "A#2" the "#" is at 1 and 1 + 2 reaches the size 3, so it is
    // refused. "A#20B" decodes to "A B". An escaped zero byte, "#00", is refused below as well.
    if (i + 2 >= raw.size()) return std::nullopt;
    const int high = HexDigit(raw[i + 1]);
    const int low = HexDigit(raw[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return name;
}

/// A literal string's bytes, its "(" at the start of `raw` and its ")" at the end.
std::string DecodeLiteral(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  // Starts after the "(" and stops before the ")". Nested parentheses are ordinary bytes here,
  // since SkipLiteral has already matched them.
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\r') {  // an end of line in a string reads as one newline
      if (i + 2 < raw.size() && raw[i + 1] == '\n') ++i;
      out += '\n';
      continue;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // Stays within `raw`, because the loop condition leaves at least the closing parenthesis after
    // the backslash.
    c = raw[++i];
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case '\r':  // a backslash before an end of line joins the lines
        if (i + 2 < raw.size() && raw[i + 1] == '\n') ++i;
        break;
      case '\n':
        break;
      default:
        if (c >= '0' && c <= '7') {
          // Up to three octal digits: "\101" goes 1, 8, 65 and gives "A". The bound i + 2 keeps
          // the closing parenthesis out of the lookahead, and of a value above 255 only the low
          // byte is kept.
          int value = c - '0';
          for (int more = 0;
               more < 2 && i + 2 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7'; ++more)
            value = value * 8 + (raw[++i] - '0');
          out += static_cast<char>(value & 0xff);
        } else {
          out += c;  // an unknown escape stands for the character itself
        }
    }
  }
  return out;
}

/// A hex string's bytes; nothing when it holds other than hex digits and space.
std::optional<std::string> DecodeHex(std::string_view raw) {
  std::string out;
  // The first digit of a pair waits here until the second arrives, with -1 for none. An odd last
  // digit counts as if followed by 0: "<41 5>" gives the bytes 0x41 and 0x50.
  int pending = -1;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    if (IsSpace(raw[i])) continue;
    const int digit = HexDigit(raw[i]);
    if (digit < 0) return std::nullopt;
    if (pending < 0) {
      pending = digit;
    } else {
      out += static_cast<char>(pending * 16 + digit);
      pending = -1;
    }
  }
  if (pending >= 0) out += static_cast<char>(pending * 16);
  return out;
}

// A number is an optional leading sign, digits and at most one dot; "-.5" passes, "1e5" and "1-2"
// do not. A real keeps its text as written, while an integer must fit a long long or nothing is
// returned.
std::optional<QPDFObjectHandle> NumberOf(std::string_view token) {
  std::size_t digits = 0;
  std::size_t dots = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const char c = token[i];
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++dots;
    } else if (!((c == '+' || c == '-') && i == 0)) {
      return std::nullopt;
    }
  }
  if (digits == 0 || dots > 1) return std::nullopt;
  if (dots == 1) return QPDFObjectHandle::newReal(std::string(token));
  long long value = 0;
  // from_chars takes a minus but no plus, so a plus is stepped over. The token has at least one
  // digit by now, so token[0] exists.
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return QPDFObjectHandle::newInteger(value);
}

}  // namespace

std::optional<std::string_view> ValueAfterHeader(std::string_view text, int number,
                                                 int generation) {
  std::size_t at = SkipSpace(text, 0);
  for (const int expected : {number, generation}) {
    const std::size_t end = SkipRegular(text, at);
    int read = -1;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, read);
    // The number must fill its token and match: for object 12, "12x" and "13" both fail, as does
    // an empty token.
    if (error != std::errc() || stop != text.data() + end || read != expected) return std::nullopt;
    at = SkipSpace(text, end);
  }
  if (text.substr(at, 3) != "obj") return std::nullopt;
  at += 3;
  // "obj<<" is accepted since "<" is a delimiter, but "object" is not the keyword.
  if (at < text.size() && IsRegular(text[at])) return std::nullopt;
  return text.substr(at);
}

std::optional<std::size_t> ValueEnd(std::string_view text) {
  const std::size_t end = SkipValue(text, 0, 0);
  if (end == kEnd) return std::nullopt;
  return end;
}

std::optional<RawKind> KindOf(std::string_view text, bool inStream) {
  const std::size_t start = SkipSpace(text, 0);
  if (start >= text.size()) return std::nullopt;
  if (text.substr(start, 2) != "<<") {
    // Only a value that reads as one tells: garbage goes to the library.
    const std::size_t end = SkipValue(text, start, 0);
    if (end == kEnd) return std::nullopt;
    // Decoding without a document checks single values, so a bare word such as "endobj" is not
    // reported as kOther. An array has only had its extent scanned.
    if (text[start] != '[' && !ValueOf(text.substr(start, end - start), nullptr, false))
      return std::nullopt;
    return RawKind::kOther;
  }
  const std::size_t end = SkipValue(text, start, 0);
  if (end == kEnd) return std::nullopt;
  if (inStream) return RawKind::kDictionary;
  return StreamFollows(text.substr(end)) ? RawKind::kStream : RawKind::kDictionary;
}

bool StreamFollows(std::string_view rest) {
  const std::size_t next = SkipSpace(rest, 0);
  // The keyword must end here, either with the text or at a character that is not regular, so
  // "streams" does not count.
  return rest.substr(next, 6) == "stream" &&
         (next + 6 == rest.size() || !IsRegular(rest[next + 6]));
}

std::optional<std::vector<RawEntry>> EntriesOf(std::string_view text, std::size_t* end) {
  std::size_t at = SkipSpace(text, 0);
  if (text.substr(at, 2) != "<<") return std::nullopt;
  at += 2;
  std::vector<RawEntry> entries;
  for (;;) {
    at = SkipSpace(text, at);
    if (at >= text.size()) return std::nullopt;
    if (text.substr(at, 2) == ">>") {
      if (end != nullptr) *end = at + 2;
      return entries;
    }
    if (text[at] != '/') return std::nullopt;  // the library mends such a dictionary its own way
    const std::size_t keyEnd = SkipRegular(text, at + 1);
    const std::size_t valueStart = SkipSpace(text, keyEnd);
    if (text.substr(valueStart, 2) == ">>") return std::nullopt;  // a key without a value
    // Depth 1 accounts for this dictionary itself, so nesting meets the same limit as in a scan by
    // ValueEnd.
    const std::size_t valueEnd = SkipValue(text, valueStart, 1);
    if (valueEnd == kEnd) return std::nullopt;
    entries.push_back(
        {text.substr(at, keyEnd - at), text.substr(valueStart, valueEnd - valueStart)});
    at = valueEnd;
  }
}

std::optional<std::string_view> FindEntry(const std::vector<RawEntry>& entries,
                                          std::string_view key) {
  // Empty can stand for "no such entry" because EntriesOf never stores an empty value: SkipValue
  // passes at least one character.
  std::string_view found;
  for (const RawEntry& entry : entries) {
    bool match = entry.key == key;
    // Only a longer key can decode to `key`: each escape writes one byte as three.
    if (!match && entry.key.size() > key.size() && entry.key.find('#') != kEnd) {
      const std::optional<std::string> decoded = DecodeName(entry.key.substr(1));
      // An undecodable key fails the whole search, even after a match, because it might be a later
      // spelling of `key`. A readable one such as "/Sub#74ype" decodes to "Subtype" and matches
      // "/Subtype".
      if (!decoded) return std::nullopt;
      match = key.substr(1) == *decoded;
    }
    // A key given twice takes its last value, as the library reads it.
    if (match) found = entry.value;
  }
  return found;
}

std::optional<std::string_view> EntryText(std::string_view text, std::string_view key) {
  const std::optional<std::vector<RawEntry>> entries = EntriesOf(text);
  if (!entries) return std::nullopt;
  return FindEntry(*entries, key);
}

std::optional<QPDFObjectHandle> ValueOf(std::string_view text, QPDF* pdf, bool containers) {
  const std::size_t start = SkipSpace(text, 0);
  std::size_t end = text.size();
  while (end > start && IsSpace(text[end - 1])) --end;
  text = text.substr(start, end - start);
  if (text.empty()) return std::nullopt;
  switch (text[0]) {
    case '/': {
      // The token has to fill the text; anything after the name means this is not a single value.
      // Strings and references are held to the same rule below.
      if (SkipRegular(text, 1) != text.size()) return std::nullopt;
      const std::optional<std::string> name = DecodeName(text.substr(1));
      if (!name) return std::nullopt;
      return QPDFObjectHandle::newName("/" + *name);
    }
    case '(':
      if (SkipLiteral(text, 0) != text.size()) return std::nullopt;
      return QPDFObjectHandle::newString(DecodeLiteral(text));
    case '<':
      if (text.size() >= 2 && text[1] == '<') break;
      // A ">" earlier in the text is caught by DecodeHex, as it is no digit.
      if (text.back() != '>') return std::nullopt;
      if (const std::optional<std::string> bytes = DecodeHex(text))
        return QPDFObjectHandle::newString(*bytes);
      return std::nullopt;
    case '[':
      break;
    default: {
      if (text == "true" || text == "false") return QPDFObjectHandle::newBool(text == "true");
      if (text == "null") return QPDFObjectHandle::newNull();
      const std::size_t firstEnd = SkipRegular(text, 0);
      if (firstEnd == text.size()) return NumberOf(text);
      // "12 0 R": the one other value of several tokens.
      if (SkipReferenceTail(text, 0, firstEnd) != text.size()) return std::nullopt;
      if (pdf == nullptr) return QPDFObjectHandle::newNull();  // only the kind was asked
      int number = 0;
      int generation = 0;
      const std::size_t generationAt = SkipSpace(text, firstEnd);
      // SkipReferenceTail has checked that both tokens hold digits only, so from_chars can fail
      // just by overflow. Object number 0 is refused as well.
      const auto n = std::from_chars(text.data(), text.data() + firstEnd, number);
      const auto g = std::from_chars(text.data() + generationAt,
                                     text.data() + SkipRegular(text, generationAt), generation);
      if (n.ec != std::errc() || g.ec != std::errc() || number <= 0) return std::nullopt;
      return pdf->getObject(number, generation);
    }
  }
  // Only arrays and dictionaries get here, and parsing them needs the document that their
  // references belong to.
  if (!containers || pdf == nullptr) return std::nullopt;
  try {
    return QPDFObjectHandle::parse(pdf, std::string(text), "an entry read from the file");
  } catch (const std::exception&) {
    return std::nullopt;  // the library, asked for the whole object, says what is wrong
  }
}

}  // namespace verdant
