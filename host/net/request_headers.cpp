/*
 * Refuses header names and values that could break out of their line, and takes whole header lines
 * apart. Splitting ends in the same check as a separate name and value, so both routes accept the
 * same fields. Failures are raised with the offending text made visible.
 */
#include "host/net/request_headers.h"

#include <strings.h>

#include <cstring>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

bool IsTokenCharacter(char c) {
  if (c >= '0' && c <= '9') return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  // strchr also finds the string's closing NUL, so without the first test a NUL would pass as a
  // token character.
  return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Spells out line breaks and NULs, so that a refused value cannot split or cut short the message
// quoting it.
std::string Visible(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else if (c == '\0')
      shown += "\\0";
    else
      shown += c;
  }
  return shown;
}

}  // namespace

void CheckHeaderField(std::string_view name, std::string_view value, const std::string& what) {
  // Starts false for an empty name, which the loop alone would let through.
  bool token = !name.empty();
  for (const char c : name) token = token && IsTokenCharacter(c);
  if (!token)
    RaiseError(kErrBadParameter, what + ": \"" + Visible(name) + "\" is not a header name");
  // The length 3 is given because the set holds a NUL, at which a plain literal would end.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    RaiseError(kErrBadParameter, what + ": the value of header " + std::string(name) +
                                     " holds a line break or NUL: \"" + Visible(value) + "\"");
}

void SplitHeaderLine(std::string_view line, std::string& name, std::string& value,
                     const std::string& what) {
  // Only one line end is removed; a second one stays in the value and is refused by the check.
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  // The first colon splits, so "Host: a:80" gives "Host" and "a:80".
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos)
    RaiseError(kErrBadParameter, what + ": \"" + Visible(line) + "\" is not a header line");
  std::string_view rest = line.substr(colon + 1);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  // Checked before the outputs are assigned, so they keep their old contents when this raises. A
  // blank before the colon stays in the name and is refused.
  CheckHeaderField(line.substr(0, colon), rest, what);
  name = line.substr(0, colon);
  value = rest;
}

bool HeaderNameIs(std::string_view line, std::string_view name) {
  // The size test keeps the index within the line. The colon must follow at once: "Accept" does
  // not match "Accept-Language: en".
  return line.size() > name.size() && line[name.size()] == ':' &&
         strncasecmp(line.data(), name.data(), name.size()) == 0;
}

}  // namespace verdant
