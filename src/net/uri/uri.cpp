/*
 * Splits a text into the parts of a URI reference, puts it together again, and converts between
 * bytes and percent escapes. The constructor runs Parse, one pass in which a state number decides
 * what the next character may be; undecided text waits in local values until a later character
 * settles which part it is. After the pass the authority is joined from its pieces, and scheme,
 * host and dot segments are normalized. If lenient mode had to escape something, the pass has also
 * built an escaped copy, and a strict parse of that copy replaces the result.
 */
#include "net/uri/uri.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "net/runtime/pr_exception.h"

namespace vidadi {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsSchemeCharacter(char c) {
  return IsLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '.';
}
bool IsUnreserved(char c) {
  return IsLetter(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
// strchr also finds the NUL that ends its set, so without the first test a zero byte in the text
// would pass as a delimiter.
bool IsSubDelimiter(char c) { return c != '\0' && std::strchr("!$&'()*+,;=", c) != nullptr; }
// "/" is left out so that the states can treat the separator on its own; "%" passes because Parse
// has checked its two digits by then.
bool IsPathCharacter(char c) {
  return IsUnreserved(c) || c == '%' || IsSubDelimiter(c) || c == ':' || c == '@';
}
bool IsUserinfoCharacter(char c) {
  return IsUnreserved(c) || c == '%' || IsSubDelimiter(c) || c == ':';
}
bool IsHostCharacter(char c) {
  return IsUnreserved(c) || c == '%' || IsSubDelimiter(c) || c == '.' || c == '[' || c == ']';
}

std::string Lower(std::string text) {
  // The cast matters: std::tolower is undefined for a negative char, which a byte above 0x7F can
  // be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Escaped(char c) {
  char text[4];
  // The cast stops sign extension: byte 0xE9 gives "%e9", which with its NUL just fills the four
  // characters.
  std::snprintf(text, sizeof text, "%%%02x", static_cast<unsigned char>(c));
  return text;
}

// Needs a character that IsHex has accepted; 'F' gives 'f' - 'a' + 10 = 15.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// The flag tells an empty part from an absent one: "//@h" has the user info "" and gets its "@"
// back, "//h" has none.
struct Temporary {
  bool specified = false;
  std::string text;
  void Set(std::string value) {
    text = std::move(value);
    specified = true;
  }
};

}  // namespace

const std::string& URIComponent::Value() const {
  if (!specified_) throw IllegalURIReference("Cannot get value of unspecified URI component.");
  return text_;
}

URI::URI(const std::string& text, int mode) {
  // The path counts as specified from the start, even when empty, so path_.Value() below and in
  // ToString does not throw.
  path_.Set("");
  Parse(text, mode != kStrict);
}

void URI::Parse(const std::string& input, bool lenient) {
  // 0 is the start, 1 a possible scheme, 2 after "scheme:", 3 and 4 after a first "/", 5 an
  // authority not yet split, 6 the host, 7 the port, 8 the path, 9 the query and 10 the fragment.
  int state = 0;
  Temporary token, authorityText, userinfo, host, port;
  std::string escapedCopy;
  std::size_t escapeMark = 0;
  bool escapedAny = false;
  auto queryStart = [&] {
    if (!query_.specified()) query_.Set("");
    state = 9;
  };
  auto fragmentStart = [&] {
    if (!fragment_.specified()) fragment_.Set("");
    state = 10;
  };
  auto authorityStart = [&] {
    if (!authorityText.specified) authorityText.Set("");
    state = 5;
  };
  auto illegal = [&](char c, std::size_t position) {
    if (!lenient)
      throw IllegalURIReference("URI " + input + " contains an illegal character '" +
                                std::string(1, c) + "' (position " + std::to_string(position) +
                                ")");
    // Copies what lies between the last escaped character and this one, then the escape. For "a b"
    // at position 1 that is "a" and "%20", and the mark moves to 2.
    escapedCopy += input.substr(escapeMark, position - escapeMark) + Escaped(c);
    escapeMark = position + 1;
    escapedAny = true;
  };
  for (std::size_t i = 0; i < input.size(); ++i) {
    char c = input[i];
    std::string appended(1, c);
    if (c == '%') {
      const bool twoDigits = i + 2 < input.size() && IsHex(input[i + 1]) && IsHex(input[i + 2]);
      if (!twoDigits) {
        // Reported where the escape goes wrong: at the "%" when the text
        // ends too early, else at the first character that is no digit.
        std::size_t position = i;
        if (i + 2 < input.size()) position = IsHex(input[i + 1]) ? i + 2 : i + 1;
        if (!lenient)
          throw IllegalURIReference("URI " + input +
                                    " contains an illegal character '%' (position " +
                                    std::to_string(position) + ")");
        // The "%" itself becomes "%25" and the characters after it are read as ordinary text:
        // "50%x" ends as "50%25x".
        illegal('%', i);
        continue;
      }
      const char decoded = static_cast<char>(HexValue(input[i + 1]) * 16 + HexValue(input[i + 2]));
      // An escaped unreserved character means the same as the plain one, so "%7e" becomes "~".
      // Others stay escapes with upper-case digits: "%2f" becomes "%2F" and does not act as a path
      // separator.
      if (IsUnreserved(decoded)) {
        c = decoded;
        appended = std::string(1, c);
      } else {
        appended = std::string("%") +
                   static_cast<char>(std::toupper(static_cast<unsigned char>(input[i + 1]))) +
                   static_cast<char>(std::toupper(static_cast<unsigned char>(input[i + 2])));
      }
      i += 2;
    }
    const bool escapeDigits = appended.size() == 3;  // "%XX" stays an escape
    switch (state) {
      case 0:
        if (c == '/')
          state = 4;
        else if (c == '?')
          queryStart();
        else if (c == '#')
          fragmentStart();
        else if (IsLetter(c) && !escapeDigits) {
          token.Set(appended);
          state = 1;
        } else if (IsPathCharacter(c)) {
          path_.Append(appended);
          state = 8;
        } else
          illegal(c, i);
        break;
      case 1:
        // A ":" makes a scheme only while every character before it could belong to one. In
        // "a/b:c" the "/" comes first, so the whole text is a relative path.
        if (c == ':' && !escapeDigits) {
          scheme_.Set(token.text);
          kind_ = kAbsolute;
          state = 2;
        } else if (c == '/') {
          path_.Set(token.text + "/");
          state = 8;
        } else if (IsSchemeCharacter(c) && !escapeDigits)
          token.text += appended;
        else if (c == '?') {
          path_.Set(token.text);
          queryStart();
        } else if (c == '#') {
          path_.Set(token.text);
          fragmentStart();
        } else if (IsPathCharacter(c)) {
          path_.Set(token.text + appended);
          state = 8;
        } else
          illegal(c, i);
        break;
      case 2:  // "scheme:"; the path may be empty ("mailto:?to=...")
        if (c == '/')
          state = 3;
        else if (IsPathCharacter(c)) {
          path_.Append(appended);
          state = 8;
        } else if (c == '?')
          queryStart();
        else if (c == '#')
          fragmentStart();
        else
          illegal(c, i);
        break;
      case 3:  // "scheme:/"
      case 4:  // "/" at the start of a relative reference
        if (c == '/')
          authorityStart();
        else if (IsPathCharacter(c)) {
          if (state == 3)
            path_.Set("/" + appended);
          else
            path_.Append("/" + appended);
          state = 8;
        } else if (c == '?' || c == '#') {
          path_.Append("/");  // the path is the "/" alone
          if (c == '?')
            queryStart();
          else
            fragmentStart();
        } else
          illegal(c, i);
        break;
      case 5:
        // Until an "@" appears the text may be user info or host, so it is gathered as one.
        // "u:p@h" sets "u:p" aside as user info; in "host:80/x" the host text is "host:80", with
        // no separate port.
        if (IsUserinfoCharacter(c))
          authorityText.text += appended;
        else if (IsHostCharacter(c)) {
          host.Set(authorityText.text + appended);
          state = 6;
        } else if (c == '@') {
          userinfo.Set(authorityText.text);
          host.Set("");
          state = 6;
        } else if (c == '/') {
          host.Set(authorityText.text);
          path_.Append("/");
          state = 8;
        } else if (c == '?') {
          host.Set(authorityText.text);
          queryStart();
        } else if (c == '#') {
          host.Set(authorityText.text);
          fragmentStart();
        } else
          illegal(c, i);
        break;
      case 6:
        if (IsHostCharacter(c))
          host.text += appended;
        else if (c == ':') {
          port.Set("");
          state = 7;
        } else if (c == '/') {
          path_.Append("/");
          state = 8;
        } else if (c == '?')
          queryStart();
        else if (c == '#')
          fragmentStart();
        else
          illegal(c, i);
        break;
      case 7:
        if (IsDigit(c))
          port.text += c;
        else if (c == '/') {
          path_.Append("/");
          state = 8;
        } else if (c == '?')
          queryStart();
        else if (c == '#')
          fragmentStart();
        else
          illegal(c, i);
        break;
      case 8:
        if (IsPathCharacter(c) || c == '/')
          path_.Append(appended);
        else if (c == '?')
          queryStart();
        else if (c == '#')
          fragmentStart();
        else
          illegal(c, i);
        break;
      case 9:
        if (IsPathCharacter(c) || c == '/' || c == '?')
          query_.Append(appended);
        else if (c == '#')
          fragmentStart();
        else
          illegal(c, i);
        break;
      default:
        if (kind_ == kAbsolute) kind_ = kAbsoluteWithFragment;
        if (IsPathCharacter(c) || c == '/' || c == '?')
          fragment_.Append(appended);
        else
          illegal(c, i);
        break;
    }
  }
  switch (state) {
    case 1:
      path_.Set(token.text);
      break;
    case 3:
    case 4:
      path_.Append("/");
      break;
    case 5:
      host.Set(authorityText.text);
      break;
    default:
      break;
  }
  // Scheme and host do not depend on case and are lowered; user info and path may, and keep
  // theirs.
  if (scheme_.specified()) scheme_.Set(Lower(scheme_.Value()));
  if (host.specified) {
    std::string authority;
    if (userinfo.specified) authority = userinfo.text + "@";
    authority += Lower(host.text);
    if (port.specified) authority += ":" + port.text;
    authority_.Set(authority);
  }
  // A relative reference keeps its "..", which has a meaning only against a base URI.
  if (kind_ != kRelative) path_.Set(RemoveDotSegments(path_.Value()));
  // The first pass steps over illegal characters, so its parts can be wrong. With "a b:c" it reads
  // the scheme "ab"; the copy "a%20b:c", parsed anew, is a relative path, as the escape cannot
  // stand in a scheme.
  if (lenient && escapedAny) {
    escapedCopy += input.substr(escapeMark);
    *this = URI(escapedCopy, kStrict);
  }
}

// Tests specified() rather than emptiness, so "x?" keeps its "?" although the query is "".
std::string URI::ToString() const {
  std::string text;
  if (scheme_.specified()) text += scheme_.Value() + ":";
  if (authority_.specified()) text += "//" + authority_.Value();
  // A path that begins with "//" (dot segments removed from "/.//x") would read back as an
  // authority; "/." before it keeps it a path.
  if (!authority_.specified() && path_.Value().starts_with("//")) text += "/.";
  text += path_.Value();
  if (query_.specified()) text += "?" + query_.Value();
  if (fragment_.specified()) text += "#" + fragment_.Value();
  return text;
}

// Moves segments from input to output, and ".." takes the last one back. For "/a/b/../c" the
// output grows to "/a/b", shrinks to "/a" and ends as "/a/c".
std::string RemoveDotSegments(const std::string& path) {
  std::string input = path;
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../"))
      input.erase(0, 3);
    else if (input.starts_with("./"))
      input.erase(0, 2);
    else if (input.starts_with("/./"))
      input.erase(0, 2);
    else if (input == "/.")
      input = "/";
    else if (input.starts_with("/../") || input == "/..") {
      // Keeps the "/" that starts what follows; a final "/.." leaves "/", so "/a/b/.." gives
      // "/a/".
      input = input == "/.." ? "/" : input.substr(3);
      const std::size_t last = output.rfind('/');
      // With nothing left to take back the output stays empty, so "/../x" gives "/x".
      output.erase(last == std::string::npos ? 0 : last);
    } else if (input == "." || input == "..")
      input.clear();
    else {
      // The search starts behind a leading "/", so a segment moves with the slash before it and
      // the next slash stays in the input.
      const std::size_t next = input.find('/', input[0] == '/' ? 1 : 0);
      output += input.substr(0, next);
      input.erase(0, next == std::string::npos ? input.size() : next);
    }
  }
  return output;
}

// "%" is not among the kept characters, so escaping twice changes the text: " " gives "%20", then
// "%2520". A `to` beyond the end is cut to the length.
std::string PercentEscape(const std::string& text, std::size_t from, std::size_t to) {
  std::string escaped;
  const std::size_t end = std::min(to, text.size());
  for (std::size_t i = from; i < end; ++i) {
    const char c = text[i];
    if (IsLetter(c) || IsDigit(c) || (c != '\0' && std::strchr("!'()*,-./:_~", c) != nullptr))
      escaped += c;
    else
      escaped += Escaped(c);
  }
  return escaped;
}

std::string PercentUnescape(const std::string& text, std::size_t from, std::size_t to) {
  std::string bytes;
  const std::size_t end = std::min(to, text.size());
  for (std::size_t i = from; i < end; ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // Both digits must lie inside the range: "%41" with `to` at 2 throws, though the text goes on.
    if (i + 2 >= end || !IsHex(text[i + 1]) || !IsHex(text[i + 2]))
      throw PRException("bad escape sequence in '" + text + "' starting at '" + text.substr(i, 3) +
                        "'");
    bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
    i += 2;
  }
  return bytes;
}

}  // namespace vidadi
