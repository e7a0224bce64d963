/*
 * Holds three tables in memory, the carrier of each comment, the local names and the feeds read,
 * and turns them into tab-separated text and back. Load replaces all three and Save writes them
 * out, so the two must agree on field order and on which fields are escaped. The setters raise a
 * changed flag only when something really differs, which lets the owner skip needless saves. Save
 * leaves that flag alone; the owner clears it with MarkSaved.
 */
#include "review/shared/comment_carriers.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace vidadi {

namespace {

// "%" is escaped too, so that a name which already holds "%09" comes back as it was and not as a
// tab. A name of "a", tab, "b%" becomes "a%09b%25".
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

// A "%" without two hexadecimal digits after it is kept as it is: "%41" gives "A", while "50%"
// stays "50%".
std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto hex = [&](std::size_t at) {
      return at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])) != 0;
    };
    if (text[i] == '%' && hex(i + 1) && hex(i + 2)) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Empty fields are kept, also at the end, so the field count is the number of tabs plus one and
// the result is never empty.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(line.substr(from, tab - from));
  fields.push_back(line.substr(from));
  return fields;
}

// The whole page text must be a number, so "12x" is refused. False is also returned for an empty
// name, with the key's page already filled in.
bool KeyOf(const std::string& page, const std::string& name, AnnotKey& key) {
  char* end = nullptr;
  const long number = std::strtol(page.c_str(), &end, 10);
  if (page.empty() || *end != '\0') return false;
  key.page = static_cast<std::int32_t>(number);
  key.name = Unescaped(name);
  key.hasName = !key.name.empty();
  return key.hasName;
}

}  // namespace

void CCommentCarriers::Load(const std::string& saved) {
  carriers_.clear();
  localNames_.clear();
  read_.clear();
  std::istringstream lines(saved);
  for (std::string line; std::getline(lines, line);) {
    // Marked lines are told apart first; a carrier line starts with its page number, so it cannot
    // be taken for one.
    if (line.starts_with("=\t") || line.starts_with("+\t")) {
      const std::vector<std::string> fields = Fields(line);
      AnnotKey key;
      if (fields[0] == "+" && fields.size() == 2 && !fields[1].empty()) read_.insert(fields[1]);
      // The fields are mark, page, name, feed and local name. The feed is used as it stands
      // because Save writes it without escaping.
      if (fields[0] == "=" && fields.size() == 5 && KeyOf(fields[1], fields[2], key) &&
          !fields[4].empty())
        localNames_[{fields[3], key}] = Unescaped(fields[4]);
      continue;
    }
    const std::size_t first = line.find('\t');
    // In "7", tab, "abc", tab, "bob.xml" the tabs are at 1 and 5, so the feed starts at 6. A line
    // without a second tab, or with nothing after it, is skipped.
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos || second + 1 >= line.size()) continue;
    char* end = nullptr;
    const long page = std::strtol(line.c_str(), &end, 10);
    if (end != line.c_str() + first) continue;
    AnnotKey key;
    key.page = static_cast<std::int32_t>(page);
    key.name = Unescaped(line.substr(first + 1, second - first - 1));
    // Unlike KeyOf, this accepts an empty name and keeps the comment under a key without one.
    key.hasName = !key.name.empty();
    carriers_[key] = line.substr(second + 1);
  }
  changed_ = false;
}

// The containers are sorted, so equal tables give equal text whatever order they were filled in.
std::string CCommentCarriers::Save() const {
  std::string out;
  for (const auto& [key, feed] : carriers_)
    out += std::to_string(key.page) + '\t' + Escaped(key.name) + '\t' + feed + '\n';
  for (const auto& [at, local] : localNames_)
    out += "=\t" + std::to_string(at.second.page) + '\t' + Escaped(at.second.name) + '\t' +
           at.first + '\t' + Escaped(local) + '\n';
  for (const std::string& feed : read_) out += "+\t" + feed + '\n';
  return out;
}

std::string CCommentCarriers::CarrierOf(const AnnotKey& key) const {
  const auto found = carriers_.find(key);
  return found == carriers_.end() ? std::string() : found->second;
}

void CCommentCarriers::Set(const AnnotKey& key, const std::string& feedFile) {
  // A key not yet known gets an empty entry here, which then differs from the feed given and so
  // counts as a change.
  std::string& held = carriers_[key];
  if (held == feedFile) return;
  held = feedFile;
  changed_ = true;
}

void CCommentCarriers::Erase(const AnnotKey& key) {
  // The erase stands before the "||" so that it runs even when the flag is already set; an earlier
  // change is never cleared.
  changed_ = carriers_.erase(key) != 0 || changed_;
}

std::string CCommentCarriers::LocalNameOf(const std::string& feedFile, const AnnotKey& key) const {
  const auto found = localNames_.find({feedFile, key});
  return found == localNames_.end() ? std::string() : found->second;
}

void CCommentCarriers::SetLocalName(const std::string& feedFile, const AnnotKey& key,
                                    const std::string& local) {
  std::string& held = localNames_[{feedFile, key}];
  if (held == local) return;
  held = local;
  changed_ = true;
}

bool CCommentCarriers::Knows(const std::string& feedFile) const {
  if (read_.contains(feedFile)) return true;
  // A table written before feeds read were kept knows them by their comments.
  for (const auto& [key, feed] : carriers_)
    if (feed == feedFile) return true;
  return false;
}

void CCommentCarriers::NoteRead(const std::string& feedFile) {
  // As in Erase, the insert comes first so that it is not skipped; a feed already noted leaves the
  // flag as it was.
  changed_ = read_.insert(feedFile).second || changed_;
}

}  // namespace vidadi
