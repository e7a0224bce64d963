#pragma once
// The script text of a proxy method for one WSDL operation: a function
// that builds SOAP.request's arguments and answers the reply's first member.

#include <string>
#include <vector>

#include "xfa_table.h"

namespace vidadi::soap {

struct ProxyOperation {
  std::string name;
  std::string endpointURL;
  std::string soapAction;
  std::string nameSpace;  // the operation's, else the service's target namespace
  std::vector<std::string> parameters;
  std::string parameterOrder;  // space-separated; overrides the parameters' order
  bool rpc = false;
};

/// True for a script identifier: letters, digits, "_" and "$", no leading digit.
bool IsScriptIdentifier(const std::string& name);

/// The text that assigns the proxy function to `event.result`. Every value
/// is put in once (no placeholder of one value is read again), texts inside
/// quotes are escaped, and parameters that are no identifiers are left out.
/// Empty for an operation whose name is no identifier.
std::string ProxyScript(const ProxyOperation& operation);

}  // namespace vidadi::soap
