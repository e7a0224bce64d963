/*
 * Takes address lists apart and judges their entries. AddressEntries does the splitting;
 * Recipients and WhyBadAddressList both build on it and on BareAddress, so the addresses judged
 * are the same ones that are collected. Recipients itself checks nothing and keeps duplicates, so
 * a caller has to run the check as well.
 */
#include "host/mail/mail_message.h"

#include <algorithm>

namespace verdant {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::string> AddressEntries(std::string_view list) {
  std::vector<std::string> entries;
  std::string current;
  bool quoted = false;
  bool bracketed = false;
  const auto finish = [&] {
    // The entry is a view into current, so it is copied out before current is cleared.
    const std::string_view entry = Trimmed(current);
    if (!entry.empty()) entries.emplace_back(entry);
    current.clear();
  };
  for (const char c : list) {
    // Quotes and brackets stay in the entry: "x, y" <p>;; q gives the two entries "x, y" <p> and
    // q, the empty one between the semicolons being dropped.
    if (c == '"' && !bracketed) quoted = !quoted;
    if (c == '<' && !quoted) bracketed = true;
    if (c == '>' && !quoted) bracketed = false;
    if ((c == ',' || c == ';') && !quoted && !bracketed) {
      finish();
      continue;
    }
    current += c;
  }
  // The last entry has no separator after it to finish it.
  finish();
  return entries;
}

std::string BareAddress(std::string_view entry) {
  // Searching from the end skips brackets inside a display name: "x <y>" <p> gives p.
  const std::size_t open = entry.rfind('<');
  const std::size_t close = entry.rfind('>');
  if (open != std::string_view::npos && close != std::string_view::npos && close > open)
    return std::string(Trimmed(entry.substr(open + 1, close - open - 1)));
  return std::string(Trimmed(entry));
}

std::string WhyBadAddressList(std::string_view list) {
  for (const std::string& entry : AddressEntries(list)) {
    // The whole entry is searched, because BareAddress drops the display name and a control
    // character in it would go unseen.
    const bool control = std::any_of(entry.begin(), entry.end(), [](char c) {
      // As a signed char the UTF-8 byte 0xC3 would be -61 and count as a control character;
      // unsigned it is 195 and passes.
      const auto u = static_cast<unsigned char>(c);
      return u < ' ' || u == 0x7F;
    });
    if (control) return "the address \"" + entry + "\" holds a line break or control character";
    if (std::string why = WhyNoAddress(BareAddress(entry)); !why.empty()) return why;
  }
  return {};
}

std::vector<std::string> Recipients(const MailMessage& message) {
  std::vector<std::string> all;
  for (const std::string* list : {&message.to, &message.cc, &message.bcc})
    for (const std::string& entry : AddressEntries(*list)) all.push_back(BareAddress(entry));
  return all;
}

std::string WhyNoAddress(std::string_view address) {
  if (address.empty()) return "an empty address";
  if (address.front() == '-') return "\"" + std::string(address) + "\" starts with \"-\"";
  const bool bad = std::any_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7F || c == '<' || c == '>' || c == ',' || c == ';';
  });
  if (bad) return "\"" + std::string(address) + "\" holds a space, control or bracket";
  const std::size_t at = address.rfind('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size())
    return "\"" + std::string(address) + "\" is not of the form name@domain";
  return {};
}

}  // namespace verdant
