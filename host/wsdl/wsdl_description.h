#pragma once
// What a WSDL 1.1 description says about its SOAP operations.

#include <string>
#include <vector>

namespace verdant {

struct WsdlParameter {
  std::string name;
  std::string type;     // the part's type QName as written, or ""
  std::string element;  // the part's element QName as written, or ""
};

struct WsdlOperation {
  std::string endpointURL;
  std::string soapAction;
  std::string targetNamespace;
  std::string name;
  std::string parameterOrder;  // space-separated, as the port type gives it
  bool rpcStyle = false;
  std::string operationNamespace;
  std::vector<WsdlParameter> parameters;
};

/// Reads a description (the whole text). Every operation of every port of
/// every service whose binding is a SOAP 1.1 or 1.2 binding, in document
/// order. Throws std::runtime_error, saying why, for text that is not
/// well-formed XML or not a WSDL 1.1 description.
std::vector<WsdlOperation> ReadWsdl(const std::string& text);

}  // namespace verdant
