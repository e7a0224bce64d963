// The writer's namespaces: the scope of each open element and the prefix
// each written name takes.
#include "core/agg/agg_containers.h"
#include "net/codec/xml_escape.h"
#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_tree_keys.h"

namespace vidadi {

using namespace xml_keys;

namespace {

constexpr char kDeclarationPrefix[] = "xmlns:";
constexpr char kDefaultDeclaration[] = "xmlns";
constexpr char kFallbackPrefix[] = "m";
constexpr char kAttributePrefix[] = "ns";
/// Bound to the prefix "xml" by the standard itself: never declared.
constexpr char kXMLNamespace[] = "http://www.w3.org/XML/1998/namespace";

std::string TextOf(CAgg* value) {
  return value == nullptr ? std::string() : Utf8Of(value->AsTextString());
}

/// Adds or replaces an attribute of the node.
void SetAttribute(CAgg& node, const std::string& name, const std::string& value) {
  const CTextStringPtr key = TextFromUtf8(name);
  const CTextStringPtr text = TextFromUtf8(value);
  CAgg& attributes = node.EntryByAtom(kAttr.Get());
  if (attributes.GetKind() != kAggAtomDict) attributes.ConvertTo(kAggStringDict);
  attributes.EntryByTextKey(key.get()) = CAgg(text.get());
}

/// The first prefix of the node's "nsDict" bound to the namespace.
bool PrefixFromNsDict(CAgg& node, const std::string& nameSpace, std::string& prefix) {
  CAgg* nsDict = FindEntry(node, kNsDict);
  if (nsDict == nullptr || nsDict->GetKind() != kAggStringDict) return false;
  for (auto& [key, uri] : nsDict->AsStringDict()) {
    if (Utf8Of(uri.AsTextString()) != nameSpace) continue;
    prefix = Utf8Of(key.get());
    return true;
  }
  return false;
}

}  // namespace

void CAggXMLWriter::PushScope(CAgg& node) {
  Scope scope = scopes_.empty() ? Scope() : scopes_.back();
  CAgg* attributes = FindEntry(node, kAttr);
  if (attributes != nullptr && attributes->GetKind() == kAggStringDict) {
    for (auto& [key, value] : attributes->AsStringDict()) {
      const std::string name = Utf8Of(key.get());
      if (name.starts_with(kDeclarationPrefix))
        scope[name.substr(sizeof kDeclarationPrefix - 1)] = Utf8Of(value.AsTextString());
    }
  }
  scopes_.push_back(std::move(scope));
}

std::string CAggXMLWriter::QualifiedName(CAgg& node, bool isElement) {
  Scope outside;  // an instruction outside every element
  Scope& scope = scopes_.empty() ? outside : scopes_.back();
  const std::string name = TextOf(FindEntry(node, kName));
  std::string local = name;
  std::string nameSpace;
  const std::size_t colon = name.rfind(':');
  if (colon != std::string::npos) {
    const std::string before = name.substr(0, colon);
    // A prefix in scope: the name is written as it is.
    if (scope.contains(before)) return name;
    local = name.substr(colon + 1);
    nameSpace = before;
  }
  if (nameSpace.empty()) nameSpace = TextOf(FindEntry(node, kNameSpace));
  if (nameSpace.empty()) {
    // An element in no namespace must not fall into a default one in force.
    const auto inherited = scope.find("");
    if (isElement && inherited != scope.end() && !inherited->second.empty()) {
      inherited->second.clear();
      SetAttribute(node, kDefaultDeclaration, "");
    }
    return local;
  }

  std::string prefix(kFallbackPrefix);  // when nothing names the namespace
  bool declared = false;
  for (const auto& [key, uri] : scope) {
    if (uri != nameSpace) continue;
    prefix = key;
    declared = true;
    break;
  }
  if (!declared) PrefixFromNsDict(node, nameSpace, prefix);
  scope[prefix] = nameSpace;
  if (prefix.empty()) {
    if (!declared) SetAttribute(node, kDefaultDeclaration, nameSpace);
    return local;
  }
  if (!declared) SetAttribute(node, std::string(kDeclarationPrefix).append(prefix), nameSpace);
  return prefix.append(":").append(local);
}

std::string CAggXMLWriter::AttributeName(const std::string& name, std::string& declarations) {
  const std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return name;
  const std::string before = name.substr(0, colon);
  const std::string local = name.substr(colon + 1);
  if (before == kXMLNamespace) return "xml:" + local;
  Scope outside;  // an instruction outside every element
  Scope& scope = scopes_.empty() ? outside : scopes_.back();
  if (before == "xml" || before == "xmlns" || scope.contains(before)) return name;
  // The default namespace does not apply to attributes: only a prefix will do.
  for (const auto& [prefix, uri] : scope)
    if (!prefix.empty() && uri == before) return prefix + ":" + local;
  // Anything else that could be a prefix (a name: neither ":" nor "/") is written as it is.
  if (before.find_first_of(":/") == std::string::npos) return name;
  std::string prefix;
  for (int n = 1; prefix.empty() || scope.contains(prefix); ++n)
    prefix = kAttributePrefix + std::to_string(n);
  scope[prefix] = before;
  declarations += " ";
  declarations += kDeclarationPrefix;
  declarations += prefix + "=\"";
  AppendEscapedUtf8(declarations, before, XmlEscapeMode::kAttribute);
  declarations += '"';
  return prefix + ":" + local;
}

}  // namespace vidadi
