#include "host/document/model/object_scan.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFExc.hh>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "host/document/objects/low_level_document.h"

namespace verdant {

namespace {

// Pages of a made-up tree get what a page must have.
constexpr const char* kLetterBox = "[0 0 612 792]";

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The whole text of one object: "N G obj" up to "endobj".
struct FoundObject {
  int number = 0;
  int generation = 0;
  std::string text;  // between "obj" and "endobj"
};

/// The integer that ends just before `end` (after optional spaces), and
/// where it starts; nothing when there is none.
std::optional<std::pair<int, std::size_t>> NumberBefore(std::string_view bytes, std::size_t end) {
  while (end > 0 && IsSpace(bytes[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && IsDigit(bytes[start - 1])) --start;
  if (start == end || end - start > 10) return std::nullopt;
  int value = 0;
  if (std::from_chars(bytes.data() + start, bytes.data() + end, value).ec != std::errc())
    return std::nullopt;
  return std::pair{value, start};
}

/// Where the object whose body starts at `body` ends (just after
/// "endobj"), and its text; nothing for an object the bytes cut short.
std::optional<std::pair<std::size_t, std::string>> ObjectBody(std::string_view bytes,
                                                              std::size_t body) {
  const std::size_t end = bytes.find("endobj", body);
  const std::size_t stream = bytes.find("stream", body);
  if (stream != std::string_view::npos && (end == std::string_view::npos || stream < end)) {
    // A stream's data may hold anything: it ends at "endstream".
    const std::size_t closing = bytes.find("endstream", stream + 6);
    if (closing == std::string_view::npos) return std::nullopt;
    const std::size_t after = bytes.find("endobj", closing);
    if (after == std::string_view::npos) return std::nullopt;
    return std::pair{after + 6, std::string(bytes.substr(body, after - body))};
  }
  if (end == std::string_view::npos) return std::nullopt;
  return std::pair{end + 6, std::string(bytes.substr(body, end - body))};
}

/// Every whole object of the bytes; a later one of the same number (an
/// update appended to the file) wins.
std::map<int, FoundObject> ScanObjects(std::string_view bytes) {
  std::map<int, FoundObject> found;
  std::size_t at = 0;
  while ((at = bytes.find("obj", at)) != std::string_view::npos) {
    const std::size_t body = at + 3;
    const bool delimited =
        body >= bytes.size() || !std::isalnum(static_cast<unsigned char>(bytes[body]));
    const auto generation = NumberBefore(bytes, at);
    const auto number = generation ? NumberBefore(bytes, generation->second) : std::nullopt;
    const bool starts = number && (number->second == 0 || IsSpace(bytes[number->second - 1]));
    if (!delimited || at == 0 || !IsSpace(bytes[at - 1]) || !starts || number->first <= 0) {
      at = body;
      continue;
    }
    const auto whole = ObjectBody(bytes, body);
    if (!whole) {
      at = body;
      continue;
    }
    found[number->first] = {number->first, generation->first, whole->second};
    at = whole->first;
  }
  return found;
}

/// A file of the objects with a fresh cross-reference table; `root` is the
/// catalog's number.
std::string WriteFile(const std::map<int, FoundObject>& objects, int root) {
  std::string out = "%PDF-1.7\n";
  std::map<int, std::size_t> offsets;
  for (const auto& [number, object] : objects) {
    offsets[number] = out.size();
    out += std::to_string(number) + " " + std::to_string(object.generation) + " obj" + object.text +
           "\nendobj\n";
  }
  const int size = objects.empty() ? 1 : objects.rbegin()->first + 1;
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(size) + "\n";
  char line[21];
  for (int number = 0; number < size; ++number) {
    const auto found = offsets.find(number);
    if (found == offsets.end()) {
      std::snprintf(line, sizeof line, "%010d %05d f\r\n", 0, number == 0 ? 65535 : 0);
    } else {
      std::snprintf(line, sizeof line, "%010zu %05d n\r\n", found->second,
                    objects.at(number).generation);
    }
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(size) + " /Root " + std::to_string(root) +
         " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::unique_ptr<QPDF> Read(const std::string& bytes, const std::string& name) {
  std::unique_ptr<QPDF> pdf = NewQuietPdf();
  auto* buffer = new Buffer(bytes.size());
  std::memcpy(buffer->getBuffer(), bytes.data(), bytes.size());
  pdf->processInputSource(std::make_shared<BufferInputSource>(name, buffer, true));
  return pdf;
}

bool IsType(QPDFObjectHandle object, const char* type) {
  return object.isDictionary() && object.getKey("/Type").isNameAndEquals(type);
}

/// Adds the objects packed in the object streams among `objects` that the
/// bytes hold no whole copy of; `pdf` was read from those objects.
void UnpackObjectStreams(QPDF& pdf, std::map<int, FoundObject>& objects) {
  std::map<int, FoundObject> packed;
  for (const auto& [number, object] : objects) {
    QPDFObjectHandle stream = pdf.getObject(number, object.generation);
    if (!stream.isStream() || !IsType(stream.getDict(), "/ObjStm")) continue;
    std::string data;
    try {
      const auto decoded = stream.getStreamData(qpdf_dl_generalized);
      data.assign(reinterpret_cast<const char*>(decoded->getBuffer()), decoded->getSize());
    } catch (const std::exception&) {
      continue;  // a stream cut short packs nothing that can be read
    }
    QPDFObjectHandle first = stream.getDict().getKey("/First");
    QPDFObjectHandle count = stream.getDict().getKey("/N");
    if (!first.isInteger() || !count.isInteger()) continue;
    const auto start = static_cast<std::size_t>(std::max<long long>(first.getIntValue(), 0));
    if (start > data.size()) continue;
    // The header: pairs of object number and offset from /First.
    std::vector<std::pair<int, std::size_t>> entries;
    std::string_view header(data.data(), start);
    std::size_t at = 0;
    const auto next = [&]() -> std::optional<long long> {
      while (at < header.size() && IsSpace(header[at])) ++at;
      const std::size_t from = at;
      while (at < header.size() && IsDigit(header[at])) ++at;
      long long value = 0;
      if (from == at ||
          std::from_chars(header.data() + from, header.data() + at, value).ec != std::errc())
        return std::nullopt;
      return value;
    };
    for (long long i = 0; i < count.getIntValue(); ++i) {
      const auto n = next();
      const auto offset = next();
      if (!n || !offset || *n <= 0 || *n > INT32_MAX) break;
      entries.emplace_back(static_cast<int>(*n), static_cast<std::size_t>(*offset));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::size_t from = start + entries[i].second;
      const std::size_t to = i + 1 < entries.size() ? start + entries[i + 1].second : data.size();
      if (from >= to || to > data.size() || objects.contains(entries[i].first)) continue;
      packed[entries[i].first] = {entries[i].first, 0, " " + data.substr(from, to - from)};
    }
  }
  objects.merge(packed);
}

/// The first object of the type among the found ones, or 0.
int FirstOfType(QPDF& pdf, const std::map<int, FoundObject>& objects, const char* type) {
  for (const auto& [number, object] : objects)
    if (IsType(pdf.getObject(number, object.generation), type)) return number;
  return 0;
}

/// Gives the catalog a page tree of the pages found, in the order of their
/// numbers, where the file's own tree is lost.
void MakePageTree(QPDF& pdf, const std::map<int, FoundObject>& objects, QPDFObjectHandle root) {
  QPDFObjectHandle tree = root.getKey("/Pages");
  if (IsType(tree, "/Pages") && tree.getKey("/Kids").isArray()) return;
  QPDFObjectHandle kids = QPDFObjectHandle::newArray();
  for (const auto& [number, object] : objects) {
    QPDFObjectHandle page = pdf.getObject(number, object.generation);
    if (IsType(page, "/Page")) kids.appendItem(page);
  }
  QPDFObjectHandle pages = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Pages /MediaBox " + std::string(kLetterBox) + " /Resources << >> >>"));
  pages.replaceKey("/Kids", kids);
  pages.replaceKey("/Count", QPDFObjectHandle::newInteger(kids.getArrayNItems()));
  for (QPDFObjectHandle page : kids.aitems()) page.replaceKey("/Parent", pages);
  root.replaceKey("/Pages", pages);
}

}  // namespace

std::unique_ptr<QPDF> OpenByScanning(const std::string& bytes, const std::string& name) {
  std::map<int, FoundObject> objects = ScanObjects(bytes);
  if (objects.empty()) return nullptr;
  try {
    // Read once to unpack the object streams, then again with their objects.
    const int placeholder = objects.rbegin()->first + 1;
    objects[placeholder] = {placeholder, 0, " << /Type /Catalog >>"};
    std::unique_ptr<QPDF> first = Read(WriteFile(objects, placeholder), name);
    UnpackObjectStreams(*first, objects);
    first.reset();
    objects.erase(placeholder);
    const int size = objects.rbegin()->first + 1;
    std::unique_ptr<QPDF> probe = Read(WriteFile(objects, size), name);
    int root = FirstOfType(*probe, objects, "/Catalog");
    if (root == 0) {
      root = size;
      objects[root] = {root, 0, " << /Type /Catalog >>"};
    }
    probe.reset();
    std::unique_ptr<QPDF> pdf = Read(WriteFile(objects, root), name);
    MakePageTree(*pdf, objects, pdf->getRoot());
    if (pdf->getAllPages().empty()) return nullptr;
    return pdf;
  } catch (const std::exception&) {
    return nullptr;  // nothing readable came of it: the library's reason is told
  }
}

}  // namespace verdant
