#include "sync/wire/command_text.h"

#include <cctype>
#include <cstdlib>

namespace vidadi {

namespace {

bool KeptLiteral(unsigned char c) {
  return std::isalnum(c) != 0 || c == '!' || (c >= 0x27 && c <= 0x2E) || c == '_';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

const std::string& CommandText::Raw(const std::string& key) const {
  const auto found = params.find(key);
  return found == params.end() ? Empty() : found->second;
}

std::string CommandText::Text(const std::string& key) const { return DecodeValue(Raw(key)); }

std::string EscapeValue(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptLiteral(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DecodeValue(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 &&
        HexDigit(value[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string BuildCommand(const std::string& name, const CommandParams& params) {
  std::string text = name;
  char separator = '?';
  for (const auto& [key, value] : params) {
    text += separator;
    text += key;
    text += '=';
    text += EscapeValue(value);
    separator = '&';
  }
  return text;
}

CommandText ParseCommand(const std::string& text) {
  CommandText parsed;
  const std::size_t question = text.find('?');
  parsed.name = text.substr(0, question);
  if (question == std::string::npos) return parsed;
  std::size_t start = question + 1;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const std::size_t equals = pair.rfind('=');
    if (equals != std::string::npos)
      parsed.params[pair.substr(0, equals)] = pair.substr(equals + 1);
    start = end + 1;
  }
  return parsed;
}

std::string PutIdList(const std::vector<std::int32_t>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(ids[i]);
  }
  return text;
}

std::vector<std::int32_t> GetIdList(const std::string& raw) {
  std::vector<std::int32_t> ids;
  std::size_t start = 0;
  while (start <= raw.size()) {
    std::size_t end = raw.find(',', start);
    if (end == std::string::npos) end = raw.size();
    const std::string piece = Trimmed(raw.substr(start, end - start));
    if (!piece.empty()) ids.push_back(static_cast<std::int32_t>(std::atol(piece.c_str())));
    start = end + 1;
  }
  return ids;
}

const char* StateName(std::int32_t state) {
  switch (state) {
    case 1:
      return "create";
    case 2:
      return "request";
    case 3:
      return "update";
    case 4:
      return "delete";
    default:
      return "suspend";
  }
}

std::int32_t StateNumber(const std::string& name) {
  for (std::int32_t state = 1; state <= 4; ++state)
    if (name == StateName(state)) return state;
  return 0;
}

}  // namespace vidadi
