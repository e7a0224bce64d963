// Reading a WSDL 1.1 description: services, their SOAP ports, the bindings
// those name and the port types and messages behind them.
#include <map>
#include <stdexcept>

#include "host/wsdl/wsdl_description.h"
#include "host/wsdl/wsdl_tree.h"

namespace verdant {

namespace {

constexpr const char* kWsdlNs = "http://schemas.xmlsoap.org/wsdl/";
constexpr const char* kSoap11Ns = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr const char* kSoap12Ns = "http://schemas.xmlsoap.org/wsdl/soap12/";
// The order matters: ReadWsdl walks this array, and the operations found in the first pass win
// over later ones of the same name.
const char* const kSoapBindingNs[] = {kSoap11Ns, kSoap12Ns};

/// The first child in either SOAP binding namespace.
const WsdlNode* SoapChild(const WsdlNode& node, const std::string& name) {
  // Tries the whole list of children for one namespace before the next, so a SOAP 1.1 child wins
  // even if a 1.2 child stands before it.
  for (const char* ns : kSoapBindingNs)
    if (const WsdlNode* child = node.Child(ns, name)) return child;
  return nullptr;
}

/// Top-level definitions by local name (imports are not followed).
struct Definitions {
  std::string targetNamespace;
  std::map<std::string, const WsdlNode*> messages, portTypes, bindings;
};

// The maps borrow pointers into the tree, so the root must outlive the result. When two
// definitions of one kind share a name, the later one replaces the earlier.
Definitions Index(const WsdlNode& root) {
  Definitions defs;
  defs.targetNamespace = root.Attribute("targetNamespace");
  for (const WsdlNode* node : root.Children(kWsdlNs, "message"))
    defs.messages[node->Attribute("name")] = node;
  for (const WsdlNode* node : root.Children(kWsdlNs, "portType"))
    defs.portTypes[node->Attribute("name")] = node;
  for (const WsdlNode* node : root.Children(kWsdlNs, "binding"))
    defs.bindings[node->Attribute("name")] = node;
  return defs;
}

// Matches by local name alone. The prefix is resolved but its namespace is dropped, so "tns:Calc"
// finds the entry "Calc" whatever "tns" is bound to. Gives null when there is no such entry.
template <typename Map>
const WsdlNode* Lookup(const Map& map, const WsdlNode& from, const std::string& qname) {
  const auto found = map.find(from.ResolveQName(qname).second);
  return found == map.end() ? nullptr : found->second;
}

// Accepts a null port type, so the result of a failed Lookup can be passed straight in. The first
// operation of that name is taken.
const WsdlNode* PortTypeOperation(const WsdlNode* portType, const std::string& name) {
  if (portType == nullptr) return nullptr;
  for (const WsdlNode* op : portType->Children(kWsdlNs, "operation"))
    if (op->Attribute("name") == name) return op;
  return nullptr;
}

// A null message gives an empty list, the same as a message with no parts.
std::vector<WsdlParameter> PartsOf(const WsdlNode* message) {
  std::vector<WsdlParameter> parts;
  if (message == nullptr) return parts;
  for (const WsdlNode* part : message->Children(kWsdlNs, "part"))
    parts.push_back({part->Attribute("name"), part->Attribute("type"), part->Attribute("element")});
  return parts;
}

// Appends one entry for each operation of the binding. The address, SOAP action and style come
// from the binding side; the parameters and their order come from the port type and its input
// message.
void ReadBinding(const Definitions& defs, const WsdlNode& binding, const std::string& location,
                 std::vector<WsdlOperation>& out) {
  const WsdlNode* soapBinding = SoapChild(binding, "binding");
  if (soapBinding == nullptr) return;  // not a SOAP binding
  const std::string defaultStyle = soapBinding->Attribute("style");
  const WsdlNode* portType = Lookup(defs.portTypes, binding, binding.Attribute("type"));
  for (const WsdlNode* op : binding.Children(kWsdlNs, "operation")) {
    WsdlOperation operation;
    operation.endpointURL = location;
    operation.targetNamespace = defs.targetNamespace;
    operation.name = op->Attribute("name");
    // The style on the operation overrides the one on the binding: "document" on the binding and
    // "rpc" on the operation gives rpcStyle true. When both are absent the style is empty, and
    // rpcStyle is false.
    std::string style = defaultStyle;
    if (const WsdlNode* soapOp = SoapChild(*op, "operation")) {
      operation.soapAction = soapOp->Attribute("soapAction");
      if (!soapOp->Attribute("style").empty()) style = soapOp->Attribute("style");
    }
    operation.rpcStyle = style == "rpc";
    if (const WsdlNode* input = op->Child(kWsdlNs, "input"))
      if (const WsdlNode* body = SoapChild(*input, "body"))
        operation.operationNamespace = body->Attribute("namespace");
    // If the port type or its operation cannot be found, the entry is still added, with no
    // parameters and an empty order.
    if (const WsdlNode* abstract = PortTypeOperation(portType, operation.name)) {
      operation.parameterOrder = abstract->Attribute("parameterOrder");
      if (const WsdlNode* input = abstract->Child(kWsdlNs, "input"))
        operation.parameters = PartsOf(Lookup(defs.messages, *input, input->Attribute("message")));
    }
    out.push_back(std::move(operation));
  }
}

}  // namespace

// Parses the text, indexes the definitions, then follows each port to its binding. Errors from
// ParseWsdlTree pass through to the caller.
std::vector<WsdlOperation> ReadWsdl(const std::string& text) {
  // Must stay alive to the end of the function, as the definitions and every node below point into
  // it.
  const std::unique_ptr<WsdlNode> root = ParseWsdlTree(text);
  if (root->nameSpace != kWsdlNs || root->local != "definitions")
    throw std::runtime_error("the document is not a WSDL 1.1 description");
  const Definitions defs = Index(*root);
  // SOAP 1.1 ports first: scripts call in 1.1 unless they ask, so an
  // operation offered on both kinds of port is listed with its 1.1 address.
  std::vector<WsdlOperation> found;
  for (const char* ns : kSoapBindingNs) {
    for (const WsdlNode* service : root->Children(kWsdlNs, "service")) {
      for (const WsdlNode* port : service->Children(kWsdlNs, "port")) {
        const WsdlNode* address = port->Child(ns, "address");
        // The namespace of the port's address decides which pass takes the port. Ports with no
        // SOAP address, such as plain HTTP ones, are skipped in both.
        if (address == nullptr) continue;
        const WsdlNode* binding = Lookup(defs.bindings, *port, port->Attribute("binding"));
        if (binding != nullptr) ReadBinding(defs, *binding, address->Attribute("location"), found);
      }
    }
  }
  // Keeps the first entry of each name, comparing nothing but the name. If "Add" was found at a
  // 1.1 port and again at a 1.2 port, only the first stays; the same goes for two services that
  // both offer "Add".
  std::vector<WsdlOperation> operations;
  for (WsdlOperation& operation : found) {
    bool seen = false;
    for (const WsdlOperation& earlier : operations) seen = seen || earlier.name == operation.name;
    if (!seen) operations.push_back(std::move(operation));
  }
  return operations;
}

}  // namespace verdant
