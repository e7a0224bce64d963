#include "host/runtime/cabinet/cabinet_file_format.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "host/runtime/core/atom_table.h"

namespace verdant {

namespace {

// Damaged files could nest without end; no cabinet we write comes close.
constexpr int kMaxNesting = 64;
constexpr std::string_view kIndent = "  ";

struct TypeWord {
  SXCabinetEntryType type;
  std::string_view word;
};
constexpr TypeWord kTypeWords[] = {
    {kCabinetBool, "bool"}, {kCabinetInt, "int"},       {kCabinetUns, "uns"},
    {kCabinetAtom, "atom"}, {kCabinetDouble, "double"}, {kCabinetString, "string"},
    {kCabinetText, "text"}, {kCabinetNull, "null"},     {kCabinetCabinet, "cabinet"},
};

std::optional<SXCabinetEntryType> TypeOfWord(std::string_view word) {
  for (const TypeWord& entry : kTypeWords)
    if (entry.word == word) return entry.type;
  return std::nullopt;
}

std::string_view WordOfType(SXCabinetEntryType type) {
  for (const TypeWord& entry : kTypeWords)
    if (entry.type == type) return entry.word;
  return {};
}

// ---- writing ----

void AppendQuoted(std::string& out, std::string_view bytes, bool keepHighBytes) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        continue;
      case '"':
        out += "\\\"";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !keepHighBytes)) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

template <typename Number>
void AppendNumber(std::string& out, Number value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc{} ? end : buffer);
}

void AppendValue(std::string& out, const CabinetValue& value, int depth);

void AppendEntries(std::string& out, const Cabinet& cabinet, int depth) {
  for (const Cabinet::Entry& entry : cabinet.entries()) {
    const SXCabinetEntryType type = TypeOf(entry.value);
    if (type == kCabinetPointer) continue;
    for (int level = 0; level < depth; ++level) out += kIndent;
    out += WordOfType(type);
    out += ' ';
    AppendQuoted(out, entry.key, true);
    AppendValue(out, entry.value, depth);
    out += '\n';
  }
}

void AppendValue(std::string& out, const CabinetValue& value, int depth) {
  if (std::holds_alternative<CabinetNull>(value)) return;
  out += ' ';
  if (const auto* b = std::get_if<bool>(&value)) {
    out += *b ? "true" : "false";
  } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
    AppendNumber(out, *i);
  } else if (const auto* u = std::get_if<std::uint32_t>(&value)) {
    AppendNumber(out, *u);
  } else if (const auto* d = std::get_if<double>(&value)) {
    AppendNumber(out, *d);
  } else if (const auto* atom = std::get_if<SXAtom>(&value)) {
    if (*atom == kNullAtom)
      out += "none";
    else
      AppendQuoted(out, AtomText(*atom), true);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    AppendQuoted(out, *s, false);
  } else if (const auto* t = std::get_if<CabinetText>(&value)) {
    AppendQuoted(out, t->PDFBytes(), false);
  } else if (const auto* nested = std::get_if<std::unique_ptr<Cabinet>>(&value)) {
    out += "{\n";
    AppendEntries(out, **nested, depth + 1);
    for (int level = 0; level < depth; ++level) out += kIndent;
    out += '}';
  }
}

// ---- reading ----

class Parser {
 public:
  /// With `problems`, damage is noted there and reading goes on.
  explicit Parser(std::string_view text, std::vector<std::string>* problems = nullptr)
      : text_(text), problems_(problems) {}

  std::unique_ptr<Cabinet> Parse() {
    Salvaging([&] { ReadHeader(); });
    auto cabinet = std::make_unique<Cabinet>();
    ReadEntries(*cabinet, 0);
    return cabinet;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const { throw CabinetFormatError(line_, why); }

  // The next line without its end and leading blanks; nullopt at the end.
  std::optional<std::string_view> NextLine() {
    while (position_ < text_.size()) {
      const std::size_t end = std::min(text_.find('\n', position_), text_.size());
      std::string_view line = text_.substr(position_, end - position_);
      position_ = end + 1;
      ++line_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      if (!line.empty()) return line;
    }
    return std::nullopt;
  }

  void ReadHeader() {
    const auto line = NextLine();
    if (!line || !line->starts_with(kCabinetFileMagic)) Fail("not a cabinet file");
    std::string_view rest = line->substr(kCabinetFileMagic.size());
    if (!rest.starts_with(' ')) Fail("no version after the file mark");
    rest.remove_prefix(1);
    int version = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), version);
    if (error != std::errc{} || end != rest.data() + rest.size()) Fail("unreadable version");
    if (version > kCabinetFileVersion || version < 1)
      Fail("version " + std::to_string(version) + " is not one this program reads");
  }

  /// Runs one step; while salvaging, its failure is noted and passed over.
  template <typename Step>
  bool Salvaging(Step&& step) {
    if (problems_ == nullptr) {
      step();
      return true;
    }
    try {
      step();
      return true;
    } catch (const CabinetFormatError& error) {
      problems_->push_back(error.what());
      return false;
    }
  }

  void ReadEntries(Cabinet& cabinet, int depth) {
    while (const auto line = NextLine()) {
      if (*line == "}") {
        if (depth == 0) {
          Salvaging([&] { Fail("\"}\" without an open cabinet"); });
          continue;
        }
        return;
      }
      const std::size_t before = line_;
      if (!Salvaging([&] { ReadEntry(cabinet, *line, depth); }) && line_ == before &&
          line->ends_with("{"))
        SkipNested();
    }
    if (depth > 0) Salvaging([&] { Fail("the file ends inside a nested cabinet"); });
  }

  /// Passes over the lines of a nested cabinet whose opening line failed.
  void SkipNested() {
    int open = 1;
    while (open > 0) {
      const auto line = NextLine();
      if (!line) return;
      if (*line == "}")
        --open;
      else if (line->ends_with(" {"))
        ++open;
    }
  }

  void ReadEntry(Cabinet& cabinet, std::string_view line, int depth) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) Fail("an entry without a key");
    const auto type = TypeOfWord(line.substr(0, space));
    if (!type) Fail("unknown entry type \"" + std::string(line.substr(0, space)) + "\"");
    std::string_view rest = line.substr(space + 1);
    std::string key = ReadQuoted(rest);
    if (cabinet.Find(key)) Fail("the key \"" + key + "\" appears twice");
    if (*type == kCabinetNull) {
      ExpectEnd(rest);
      cabinet.Put(key, CabinetNull{});
      return;
    }
    if (!rest.starts_with(' ')) Fail("the entry \"" + key + "\" has no value");
    rest.remove_prefix(1);
    cabinet.Put(key, ReadValue(*type, rest, depth));
  }

  CabinetValue ReadValue(SXCabinetEntryType type, std::string_view& rest, int depth) {
    switch (type) {
      case kCabinetBool: {
        const bool value = rest == "true";
        if (!value && rest != "false") Fail("a boolean is true or false");
        return value;
      }
      case kCabinetInt:
        return ReadNumber<std::int32_t>(rest);
      case kCabinetUns:
        return ReadNumber<std::uint32_t>(rest);
      case kCabinetDouble:
        return ReadNumber<double>(rest);
      case kCabinetAtom: {
        if (rest == "none") return kNullAtom;
        const std::string name = ReadQuoted(rest);
        ExpectEnd(rest);
        return InternAtom(name);
      }
      case kCabinetString: {
        std::string value = ReadQuoted(rest);
        ExpectEnd(rest);
        return value;
      }
      case kCabinetText: {
        const std::string bytes = ReadQuoted(rest);
        ExpectEnd(rest);
        return CabinetText::FromPDFBytes(bytes);
      }
      case kCabinetCabinet: {
        if (rest != "{") Fail("a nested cabinet opens with \"{\"");
        if (depth + 1 >= kMaxNesting) Fail("cabinets nested too deeply");
        auto nested = std::make_unique<Cabinet>();
        ReadEntries(*nested, depth + 1);
        return nested;
      }
      default:
        Fail("unknown entry type");
    }
  }

  template <typename Number>
  Number ReadNumber(std::string_view rest) {
    Number value{};
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc{} || end != rest.data() + rest.size())
      Fail("unreadable number \"" + std::string(rest) + "\"");
    return value;
  }

  void ExpectEnd(std::string_view rest) const {
    if (!rest.empty()) Fail("unexpected text after the value");
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Reads a quoted text at the start of rest and advances past it.
  std::string ReadQuoted(std::string_view& rest) {
    if (!rest.starts_with('"')) Fail("a quoted text was expected");
    std::string out;
    for (std::size_t i = 1; i < rest.size(); ++i) {
      const char c = rest[i];
      if (c == '"') {
        rest.remove_prefix(i + 1);
        return out;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++i == rest.size()) break;
      switch (rest[i]) {
        case '\\':
          out += '\\';
          break;
        case '"':
          out += '"';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'x': {
          const int high = i + 1 < rest.size() ? HexDigit(rest[i + 1]) : -1;
          const int low = i + 2 < rest.size() ? HexDigit(rest[i + 2]) : -1;
          if (high < 0 || low < 0) Fail("a \\x escape needs two hexadecimal digits");
          out += static_cast<char>(high * 16 + low);
          i += 2;
          break;
        }
        default:
          Fail(std::string("unknown escape \\") + rest[i]);
      }
    }
    Fail("a quoted text is not closed");
  }

  std::string_view text_;
  std::vector<std::string>* problems_;
  std::size_t position_ = 0;
  std::size_t line_ = 0;
};

}  // namespace

CabinetFormatError::CabinetFormatError(std::size_t line, const std::string& why)
    : std::runtime_error("line " + std::to_string(line) + ": " + why), line_(line) {}

std::string FormatCabinet(const Cabinet& cabinet) {
  std::string out(kCabinetFileMagic);
  out += ' ';
  out += std::to_string(kCabinetFileVersion);
  out += '\n';
  AppendEntries(out, cabinet, 0);
  return out;
}

std::unique_ptr<Cabinet> ParseCabinet(std::string_view text) { return Parser(text).Parse(); }

SalvagedCabinet SalvageCabinet(std::string_view text) {
  SalvagedCabinet salvaged;
  salvaged.cabinet = Parser(text, &salvaged.problems).Parse();
  return salvaged;
}

}  // namespace verdant
