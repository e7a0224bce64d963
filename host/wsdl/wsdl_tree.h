#pragma once
// A small element tree of a WSDL text, read with expat, namespaces resolved.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace verdant {

struct WsdlNode {
  std::string nameSpace;
  std::string local;
  std::map<std::string, std::string> attributes;  // unqualified names only
  /// Prefix to namespace URI in force at this element ("" the default).
  std::map<std::string, std::string> scope;
  std::vector<std::unique_ptr<WsdlNode>> children;

  /// The children in that namespace with that local name.
  std::vector<const WsdlNode*> Children(const std::string& ns, const std::string& name) const;
  const WsdlNode* Child(const std::string& ns, const std::string& name) const;
  /// The attribute, "" when absent.
  std::string Attribute(const std::string& name) const;
  /// A QName attribute's namespace (through the scope) and local name.
  std::pair<std::string, std::string> ResolveQName(const std::string& qname) const;
};

/// Parses the text; throws std::runtime_error with expat's reason and line.
/// Elements nested deeper than kMaxWsdlDepth are refused the same way.
inline constexpr std::size_t kMaxWsdlDepth = 256;
std::unique_ptr<WsdlNode> ParseWsdlTree(const std::string& text);

}  // namespace verdant
