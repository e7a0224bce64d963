/*
 * Builds the text of a mail from a MailMessage and the parts its caller supplies. ComposeMime
 * writes the headers first, then the body alone or a multipart body with the attachment, passing
 * user text through helpers that flatten line breaks, encode non-ASCII characters or convert to
 * base64. The helpers keep no state, and the attachment's bytes must already be loaded, since no
 * file is opened here.
 */
#include "host/mail/mime_message.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace verdant {

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBase64LineLength = 76;
// An encoded word holds at most 75 characters: "=?UTF-8?B?" and "?=" take 12,
// so 45 bytes (60 base64 characters) of text fit.
constexpr std::size_t kEncodedWordBytes = 45;
constexpr std::size_t kBoundaryBytes = 12;

// Three bytes become four characters, and a shorter tail is padded with '=': "Ma" gives "TWE=",
// "M" gives "TQ==".
std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap around for inputs of zero or one byte.
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned char casts, a byte above 0x7F could be sign-extended and overwrite the
    // bits of its neighbours.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64Alphabet[v >> 18 & 63];
    out += kBase64Alphabet[v >> 12 & 63];
    out += kBase64Alphabet[v >> 6 & 63];
    out += kBase64Alphabet[v & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kBase64Alphabet[v >> 18 & 63];
    out += kBase64Alphabet[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kBase64Alphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

// Empty text counts as plain; a tab or any other control character does not.
bool PlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F;
  });
}

// A line break inside a header value would end that header and start another. Replacement is one
// for one, so "a\r\nb" becomes "a", two spaces, "b".
std::string WithoutLineBreaks(std::string_view text) {
  std::string flat(text);
  std::replace_if(
      flat.begin(), flat.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return flat;
}

/// The length of the longest prefix of at most `most` bytes that ends on a
/// character boundary of UTF-8.
std::size_t Utf8Cut(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text.size();
  // text[cut] is the first byte left out; if it is a continuation byte, the cut would split a
  // character. With 44 ASCII letters followed by a two-byte character and a limit of 45, the cut
  // moves back to 44.
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // Malformed text may consist of continuation bytes alone. Returning 0 would then keep HeaderText
  // looping on the same rest.
  return cut == 0 ? most : cut;
}

/// An address list for a header: each entry's display name encoded when it
/// is not ASCII, the address itself as it is.
std::string AddressHeader(std::string_view list) {
  std::string header;
  for (const std::string& entry : AddressEntries(list)) {
    if (!header.empty()) header += ", ";
    const std::size_t open = entry.rfind('<');
    if (open == std::string::npos || PlainAscii(entry)) {
      header += WithoutLineBreaks(entry);
      continue;
    }
    std::string name = entry.substr(0, open);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // The quotes go because an encoded word is not recognised inside a quoted string.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
      name = name.substr(1, name.size() - 2);
    header += HeaderText(name) + " <" + BareAddress(entry) + ">";
  }
  return header;
}

std::string DateHeader(std::time_t when) {
  // RFC 5322 dates are in English whatever the locale.
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed",
                                                    "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  localtime_r(&when, &local);
  // tm_gmtoff is in seconds east of UTC. The sign is printed apart from the digits so that offsets
  // under an hour keep it: -12600 s is -210 minutes, printed as "-0330".
  const long offset = local.tm_gmtoff / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                kDays[static_cast<std::size_t>(local.tm_wday)], local.tm_mday,
                kMonths[static_cast<std::size_t>(local.tm_mon)], local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                std::labs(offset) / 60, std::labs(offset) % 60);
  return text;
}

// The result has twice as many characters as the bytes asked for, so 12 bytes give 24.
std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  std::string hex;
  for (const char c : raw) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
    hex += two;
  }
  return hex;
}

/// The domain of an address, for the message identifier.
std::string DomainOf(const std::string& address) {
  const std::size_t at = address.rfind('@');
  return at == std::string::npos || at + 1 == address.size() ? "vidadi.example"
                                                             : address.substr(at + 1);
}

/// Text lines ended by CRLF whatever they were ended by.
std::string CrlfLines(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      // Skips the LF of a CRLF pair, which would otherwise count as a second line end: "a\r\nb\rc"
      // becomes three lines.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  // An empty text also gets a line end, so the body is at least one CRLF.
  if (!out.ends_with("\r\n")) out += "\r\n";
  return out;
}

/// A file name as a quoted parameter value (RFC 2045), or RFC 2231's
/// extended form for one that is not ASCII.
std::string NameParameter(const char* parameter, std::string_view name) {
  const std::string flat = WithoutLineBreaks(name);
  if (PlainAscii(flat)) {
    std::string quoted;
    for (const char c : flat) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return std::string(parameter) + "=\"" + quoted + "\"";
  }
  // Bytes outside the short unescaped set are written as % and two hex digits: the name "é.pdf"
  // gives name*=UTF-8''%C3%A9.pdf.
  std::string encoded = std::string(parameter) + "*=UTF-8''";
  for (const char c : flat) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '.' || c == '-' || c == '_') {
      encoded += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", u);
      encoded += escape;
    }
  }
  return encoded;
}

}  // namespace

// 76 is a multiple of 4, so a line break does not split a base64 group; a full line carries 57
// bytes. Empty input gives no line at all.
std::string Base64Lines(std::string_view bytes) {
  const std::string flat = Base64(bytes);
  std::string lines;
  for (std::size_t i = 0; i < flat.size(); i += kBase64LineLength)
    lines += flat.substr(i, kBase64LineLength) + "\r\n";
  return lines;
}

std::string HeaderText(std::string_view text) {
  const std::string flat = WithoutLineBreaks(text);
  if (PlainAscii(flat)) return flat;
  std::string header;
  std::string_view rest = flat;
  while (!rest.empty()) {
    // Each word has to decode on its own, hence the cut at a character boundary.
    const std::size_t cut = Utf8Cut(rest, kEncodedWordBytes);
    // The fold starts the next line with a space. Readers drop white space between neighbouring
    // encoded words, so the pieces join up without a gap.
    if (!header.empty()) header += "\r\n ";
    header += "=?UTF-8?B?" + Base64(rest.substr(0, cut)) + "?=";
    rest.remove_prefix(cut);
  }
  return header;
}

// The suffixes include their dot, so "a.xfdf" does not match ".fdf" and the table's order does not
// matter. Lowering the name first lets "A.PDF" match too.
std::string MimeTypeOfName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kTypes{{
      {".fdf", "application/vnd.fdf"},
      {".pdf", "application/pdf"},
      {".xfdf", "application/vnd.adobe.xfdf"},
      {".xml", "application/xml"},
      {".txt", "text/plain"},
      {".html", "text/html"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".zip", "application/zip"},
  }};
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [extension, type] : kTypes)
    if (lower.ends_with(extension)) return std::string(type);
  return "application/octet-stream";
}

std::string ComposeMime(const MailMessage& message, const MimeParts& parts) {
  // The "_" in the generated boundary is outside the base64 alphabet, so no encoded line can be
  // mistaken for a delimiter.
  const std::string boundary =
      parts.boundary.empty() ? "=_verdant_" + RandomHex(kBoundaryBytes) : parts.boundary;
  const bool attached = !message.attachment.empty();
  std::string mail;
  mail += "From: " + WithoutLineBreaks(parts.from) + "\r\n";
  // A list without entries drops the whole header instead of leaving an empty one.
  if (!AddressEntries(message.to).empty()) mail += "To: " + AddressHeader(message.to) + "\r\n";
  if (!AddressEntries(message.cc).empty()) mail += "Cc: " + AddressHeader(message.cc) + "\r\n";
  mail += "Subject: " + HeaderText(message.subject) + "\r\n";
  mail += "Date: " + DateHeader(parts.date != 0 ? parts.date : std::time(nullptr)) + "\r\n";
  mail += "Message-ID: <" + RandomHex(kBoundaryBytes) + "@" + DomainOf(parts.from) + ">\r\n";
  mail += "MIME-Version: 1.0\r\n";
  // Carries its own headers and the blank line after them. It can therefore finish the message's
  // header block directly, or follow the first delimiter as a part of the multipart body.
  const std::string textPart =
      "Content-Type: text/plain; charset=UTF-8\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\n" +
      Base64Lines(CrlfLines(message.body));
  if (!attached) return mail + textPart;
  mail += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  mail += "This is a message in MIME format.\r\n";
  mail += "--" + boundary + "\r\n" + textPart;
  // The name given with the message wins over the file's own, and it also decides the MIME type
  // below.
  const std::string name = message.attachmentName.empty() ? message.attachment.filename().string()
                                                          : message.attachmentName;
  mail += "--" + boundary + "\r\n";
  mail += "Content-Type: " + MimeTypeOfName(name) + "; " + NameParameter("name", name) + "\r\n";
  mail += "Content-Transfer-Encoding: base64\r\n";
  mail += "Content-Disposition: attachment; " + NameParameter("filename", name) + "\r\n\r\n";
  mail += Base64Lines(parts.attachmentBytes);
  // The trailing "--" marks the end of the last part.
  mail += "--" + boundary + "--\r\n";
  return mail;
}

}  // namespace verdant
