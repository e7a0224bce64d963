#include "host/runtime/text/string_table.h"

#include <fstream>
#include <system_error>

#include "host/runtime/text/text_errors.h"
#include "verd_types.h"

namespace verdant {

namespace {

using StringMap = std::map<std::string, std::string, std::less<>>;

struct CachedFile {
  std::filesystem::file_time_type written;
  StringMap strings;
};

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsKey(std::string_view key) {
  if (!key.starts_with("IDS_")) return false;
  for (const char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::string Unescape(std::string_view text, const std::string& where) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result.push_back(text[i]);
      continue;
    }
    const char next = i + 1 < text.size() ? text[++i] : '\0';
    switch (next) {
      case 'n':
        result.push_back('\n');
        break;
      case 't':
        result.push_back('\t');
        break;
      case '\\':
        result.push_back('\\');
        break;
      default:
        RaiseTextError(kErrBadParameter, where + ": unknown escape \\" + std::string(1, next));
    }
  }
  return result;
}

}  // namespace

std::filesystem::path StringFileOf(const std::filesystem::path& folder) {
  return folder / "strings" / "en.txt";
}

StringMap ParseStringFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) RaiseTextError(kFileErrorBase + 1, file.string() + ": cannot open the strings file");
  StringMap strings;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = file.string() + ":" + std::to_string(number);
    const std::string_view content = Trim(line);
    if (content.empty() || content.front() == '#') continue;
    const auto equals = content.find('=');
    const std::string_view key = Trim(content.substr(0, equals));
    if (equals == std::string_view::npos || !IsKey(key)) {
      RaiseTextError(kErrBadParameter, where + ": expected IDS_KEY = text");
    }
    std::string text = Unescape(Trim(content.substr(equals + 1)), where);
    if (!strings.emplace(key, std::move(text)).second) {
      RaiseTextError(kErrBadParameter, where + ": " + std::string(key) + " has a text already");
    }
  }
  return strings;
}

std::optional<std::string> FindResourceString(const std::filesystem::path& folder,
                                              std::string_view key) {
  static std::map<std::filesystem::path, CachedFile> cache;
  const std::filesystem::path file = StringFileOf(folder);
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  auto found = cache.find(file);
  if (found == cache.end() || found->second.written != written) {
    found = cache.insert_or_assign(file, CachedFile{written, ParseStringFile(file)}).first;
  }
  const auto entry = found->second.strings.find(key);
  if (entry == found->second.strings.end()) return std::nullopt;
  return entry->second;
}

}  // namespace verdant
