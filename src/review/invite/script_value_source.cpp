/*
 * Turns a script value into source text by walking it through the engine's function table. Source
 * writes primitives itself and hands objects to ObjectSource, which reaches Source again for each
 * member through CollectMember; the depth passed along starts at 0 and bounds this recursion. A
 * value with no literal form here ends as undefined.
 */
#include "review/invite/script_value_source.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/host/host_tables.h"
#include "review/invite/invitation_script.h"

namespace vidadi {

namespace {

// The outermost value has depth 0, so an array or plain object at depth 16 becomes undefined. This
// also ends the descent into an object that contains itself.
constexpr int kMaxDepth = 16;

const QSHFTTable& QS() { return *gHost.qshft.table; }

std::string NumberSource(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  char text[32];
  // 17 significant digits bring back the same double: 0.1 is written as 0.10000000000000001.
  std::snprintf(text, sizeof text, "%.17g", number);
  return text;
}

std::string TextOf(QSHFTValue value) {
  char* copy = QS().ValueToStringCopy(value);
  std::string text = copy ? copy : "";
  if (copy) QS().FreeEngineString(copy);
  return text;
}

std::string Source(QSHFTValue value, int depth);

struct Members {
  int depth;
  std::vector<std::pair<std::string, std::string>> entries;
};

bool CollectMember(const char* name, QSHFTValue value, void* data) {
  auto& members = *static_cast<Members*>(data);
  // A function leaves no entry: a plain object loses that member, while an array gets undefined at
  // its index.
  if (QS().IsFunction(value)) return true;
  members.entries.emplace_back(name ? name : "", Source(value, members.depth + 1));
  return true;
}

std::string ObjectSource(QSHFTValue value, int depth) {
  if (QS().IsFunction(value)) return "undefined";
  const QSHFTClass cls = QS().ValueClass(value);
  const std::string_view className = cls ? QS().ClassName(cls) : "";
  if (className == "Date") return "new Date(" + NumberSource(QS().ValueAsNumber(value)) + ")";
  if (className == "String" || className == "Number" || className == "Boolean") {
    // A wrapped primitive stands for its value.
    if (className == "String") return ScriptStringLiteral(TextOf(value));
    if (className == "Number") return NumberSource(QS().ValueAsNumber(value));
    return QS().ValueAsBool(value) ? "true" : "false";
  }
  // Dates and wrapped primitives were answered above, so they are still written at the depth
  // limit.
  if (depth >= kMaxDepth) return "undefined";
  const QSHFTObject object = QS().ValueAsObject(value);
  if (object == nullptr) return "undefined";
  Members members{depth, {}};
  QS().EnumerateProperties(object, &CollectMember, &members);
  std::string out;
  if (QS().IsArray(object)) {
    std::map<long, std::string> elements;
    for (auto& [name, source] : members.entries) {
      char* end = nullptr;
      const long index = std::strtol(name.c_str(), &end, 10);
      // An empty name also leaves `end` at a zero byte, hence the separate test. Names that are
      // not whole numbers are dropped.
      if (end != nullptr && *end == 0 && !name.empty()) elements[index] = std::move(source);
    }
    const std::int32_t length = QS().ArrayLength(object);
    out = "[";
    // Counting up to the length keeps positions: with entries 0 and 2 and length 3, the middle one
    // is written as undefined.
    for (std::int32_t i = 0; i < length; ++i) {
      if (i > 0) out += ", ";
      const auto found = elements.find(i);
      out += found == elements.end() ? "undefined" : found->second;
    }
    return out + "]";
  }
  out = "{";
  for (std::size_t i = 0; i < members.entries.size(); ++i) {
    if (i > 0) out += ", ";
    out += ScriptStringLiteral(members.entries[i].first) + ": " + members.entries[i].second;
  }
  return out + "}";
}

std::string Source(QSHFTValue value, int depth) {
  switch (QS().ValueType(value)) {
    case kQSHFTBoolean:
      return QS().ValueAsBool(value) ? "true" : "false";
    case kQSHFTNumber:
      return NumberSource(QS().ValueAsNumber(value));
    case kQSHFTString:
      return ScriptStringLiteral(TextOf(value));
    case kQSHFTNull:
      return "null";
    case kQSHFTObjectType:
      return ObjectSource(value, depth);
    default:
      return "undefined";
  }
}

}  // namespace

std::string ScriptValueSource(QSHFTValue value) { return Source(value, 0); }

}  // namespace vidadi
