/*
 * Turns XML text into a tree of WsdlNode using expat's callbacks, and answers lookups on that
 * tree. ParseWsdlTree hands a Builder to the callbacks as their shared state: namespace
 * declarations update the current scope, a start tag adds a node under the innermost open element,
 * and an end tag closes it and undoes its declarations. Expat reports an element's declarations
 * before its start tag, and the counting of declarations relies on that order. Each node keeps its
 * own copy of the scope, so prefixes inside attribute values can still be resolved once parsing is
 * over.
 */
#include "host/wsdl/wsdl_tree.h"

#include <expat.h>

#include <stdexcept>

namespace verdant {

namespace {

// Expat puts this between namespace URI and local name. XML 1.0 forbids the character in a
// document, so it cannot be part of either.
constexpr char kSeparator = '\x01';

// The root owns the whole tree; the open stack holds plain pointers into it, innermost last.
// declCounts runs parallel to that stack and says how many entries of pendingDecls each open
// element must undo.
struct Builder {
  XML_Parser parser = nullptr;
  std::unique_ptr<WsdlNode> root;
  std::vector<WsdlNode*> open;
  std::map<std::string, std::string> scope;
  std::vector<std::pair<std::string, std::string>> pendingDecls;  // (prefix, old) to restore
  std::vector<std::size_t> declCounts;
  std::size_t declsOfNext = 0;
  std::string error;
};

// With the separator written as "|", "urn:x|port" gives "urn:x" and "port". A name without a
// separator is in no namespace.
void Split(const char* name, std::string& ns, std::string& local) {
  const std::string full(name);
  const std::size_t at = full.find(kSeparator);
  if (at == std::string::npos) {
    ns.clear();
    local = full;
  } else {
    ns = full.substr(0, at);
    local = full.substr(at + 1);
  }
}

void OnStartNamespace(void* data, const XML_Char* prefix, const XML_Char* uri) {
  auto& b = *static_cast<Builder*>(data);
  // Expat passes a null prefix for the default namespace, and a null URI where xmlns="" cancels
  // it; both are stored as empty strings.
  const std::string key = prefix == nullptr ? "" : prefix;
  const auto old = b.scope.find(key);
  // "\x02" records that the prefix was not bound before. An empty string would not do, since that
  // is a valid earlier binding, and no URI can contain this character.
  b.pendingDecls.emplace_back(key, old == b.scope.end() ? std::string("\x02") : old->second);
  b.scope[key] = uri == nullptr ? "" : uri;
  ++b.declsOfNext;
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& b = *static_cast<Builder*>(data);
  // Refuses the element that would be number 257 on the stack. Stopping with XML_FALSE makes
  // XML_Parse fail, and ParseWsdlTree then reports this text instead of expat's.
  if (b.open.size() >= kMaxWsdlDepth) {
    b.error = "elements are nested too deeply";
    XML_StopParser(b.parser, XML_FALSE);
    return;
  }
  auto node = std::make_unique<WsdlNode>();
  Split(name, node->nameSpace, node->local);
  for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
    std::string ns, local;
    Split(attributes[i], ns, local);
    // Attributes with a prefix are dropped, so an extension attribute cannot overwrite a plain one
    // of the same local name.
    if (ns.empty()) node->attributes[local] = attributes[i + 1];
  }
  node->scope = b.scope;
  b.declCounts.push_back(b.declsOfNext);
  b.declsOfNext = 0;
  // Taken before the move, which leaves the unique_ptr empty.
  WsdlNode* raw = node.get();
  if (b.open.empty())
    b.root = std::move(node);
  else
    b.open.back()->children.push_back(std::move(node));
  b.open.push_back(raw);
}

void OnEnd(void* data, const XML_Char*) {
  auto& b = *static_cast<Builder*>(data);
  b.open.pop_back();
  std::size_t count = b.declCounts.back();
  b.declCounts.pop_back();
  // Declarations are undone from the back, where those of the element now closing lie, as inner
  // elements have already removed theirs.
  for (; count > 0; --count) {
    auto [prefix, old] = b.pendingDecls.back();
    b.pendingDecls.pop_back();
    if (old == "\x02")
      b.scope.erase(prefix);
    else
      b.scope[prefix] = old;
  }
}

}  // namespace

std::vector<const WsdlNode*> WsdlNode::Children(const std::string& ns,
                                                const std::string& name) const {
  std::vector<const WsdlNode*> found;
  for (const auto& child : children)
    if (child->nameSpace == ns && child->local == name) found.push_back(child.get());
  return found;
}

const WsdlNode* WsdlNode::Child(const std::string& ns, const std::string& name) const {
  for (const auto& child : children)
    if (child->nameSpace == ns && child->local == name) return child.get();
  return nullptr;
}

std::string WsdlNode::Attribute(const std::string& name) const {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

// With "tns" bound to "urn:x", "tns:Add" gives "urn:x" and "Add". A name without a colon takes the
// default namespace, and an unknown prefix gives an empty one.
std::pair<std::string, std::string> WsdlNode::ResolveQName(const std::string& qname) const {
  const std::size_t colon = qname.find(':');
  const std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
  const std::string name = colon == std::string::npos ? qname : qname.substr(colon + 1);
  const auto found = scope.find(prefix);
  return {found == scope.end() ? std::string() : found->second, name};
}

std::unique_ptr<WsdlNode> ParseWsdlTree(const std::string& text) {
  Builder builder;
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreateNS(nullptr, kSeparator), &XML_ParserFree);
  if (!parser) throw std::runtime_error("no memory for the XML parser");
  builder.parser = parser.get();
  XML_SetUserData(parser.get(), &builder);
  XML_SetElementHandler(parser.get(), &OnStart, &OnEnd);
  XML_SetStartNamespaceDeclHandler(parser.get(), &OnStartNamespace);
  // Keeps expat from reading parameter entities, the external DTD subset among them.
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) !=
      XML_STATUS_OK) {
    const std::string why =
        builder.error.empty() ? XML_ErrorString(XML_GetErrorCode(parser.get())) : builder.error;
    throw std::runtime_error("the description is not well-formed XML (line " +
                             std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " + why +
                             ")");
  }
  if (!builder.root) throw std::runtime_error("the description is empty");
  // The root is a member of the builder, not a local variable, so it has to be moved explicitly.
  return std::move(builder.root);
}

}  // namespace verdant
