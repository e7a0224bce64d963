/*
 * Writes the source text of a script function that calls one web service operation. ProxyScript
 * refuses a name that could not stand in script code, quotes the other texts, and then takes one
 * of two forms: a single message argument for document style, or one argument per parameter for
 * rpc. Both forms share CallLines for the optional settings and the call, and both end by
 * unwrapping the reply.
 */
#include "soap/script/wsdl_proxy_script.h"

#include <cctype>
#include <sstream>

namespace vidadi::soap {

namespace {

/// A text for inside a double-quoted script string.
std::string Quoted(const std::string& text) {
  // One pass over the input, so the backslashes added here are not escaped again. A quote becomes
  // backslash and quote; a line feed becomes backslash and n, since a raw one would end the script
  // string's line.
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // Other control characters, tabs included, are dropped. Without the cast, bytes from 0x80
        // up would be negative where char is signed, and UTF-8 text would be dropped with them.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
  }
  return out + "\"";
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> names;
  std::istringstream in(text);
  for (std::string name; in >> name;) names.push_back(name);
  return names;
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? separator : "") + items[i];
  return out;
}

/// The lines after the request arguments: the proxy's optional settings
/// and the call.
std::string CallLines(const std::string& name) {
  // The name goes in unquoted, so it must have passed IsScriptIdentifier. The settings are read
  // from the function itself, found through the object it is called on, at each call.
  return "var m = this." + name +
         ";\n"
         "if(m.asyncHandler != undefined) p.oAsync = m.asyncHandler;\n"
         "if(m.requestHeader != undefined) p.oReqHeader = m.requestHeader;\n"
         "if(m.responseHeader != undefined) p.oRespHeader = m.responseHeader;\n"
         "if(m.authenticator != undefined) p.oAuthenticate = m.authenticator;\n"
         "var r = SOAP.request(p);\n";
}

}  // namespace

bool IsScriptIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  // The cast matters: isalnum is undefined for negative values other than EOF.
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
  return true;
}

std::string ProxyScript(const ProxyOperation& op) {
  if (!IsScriptIdentifier(op.name)) return {};
  const std::string url = Quoted(op.endpointURL);
  const std::string action = Quoted(op.soapAction);
  const std::string nameSpace = Quoted(op.nameSpace);
  if (!op.rpc) {
    // A string or a stream is sent as the operation's soapValue; other messages become its value
    // directly. In the reply, {R: {x: 5}} answers 5, while {R: {x: 5, y: 6}} answers the whole
    // inner object, each after SOAP.stripNS.
    return "event.result = function(message){\n"
           "var p = {\n"
           "\tcURL: " +
           url + ",\n\tcAction: " + action + ",\n\tbEncoded: false,\n\tcNamespace: " + nameSpace +
           "\n};\n"
           "var type = typeof message;\n"
           "if(type == \"object\" && message.valueOf() == \"[object Stream]\")\n"
           "\tp.oRequest = {\"" +
           op.name +
           "\": {soapValue: message}};\n"
           "else if(type != \"string\")\n"
           "\tp.oRequest = {\"" +
           op.name +
           "\": message};\n"
           "else p.oRequest = {\"" +
           op.name + "\": {soapValue: message}};\n" + CallLines(op.name) +
           "for(var i in r)\n{\n"
           "\tvar length = 0;\n"
           "\tfor(var j in r[i]) length++;\n"
           "\tif(length > 1) return SOAP.stripNS(r[i], " +
           nameSpace +
           ");\n"
           "\telse for(var j in r[i]) return SOAP.stripNS(r[i][j], " +
           nameSpace +
           ");\n"
           "}}";
  }
  std::vector<std::string> parameters, members, order;
  for (const std::string& name : op.parameters) {
    // A parameter's name is also written bare, as a formal argument and as a member's value, where
    // quoting cannot help.
    if (!IsScriptIdentifier(name)) continue;
    parameters.push_back(name);
    members.push_back(Quoted(name) + ": " + name);
    order.push_back(Quoted(name));
  }
  if (!op.parameterOrder.empty()) {
    // The operation's own order replaces the one gathered above. Split takes any run of white
    // space as one separator, so "b  a" gives "b", "a".
    order.clear();
    for (const std::string& name : Split(op.parameterOrder)) order.push_back(Quoted(name));
  }
  return "event.result = function(" + Join(parameters, ", ") +
         "){\n"
         "var p = {\n"
         "\tcURL: " +
         url + ",\n\toRequest: {},\n\tcAction: " + action +
         ",\n};\n"
         "p.oRequest[" +
         Quoted(op.nameSpace + ":" + op.name) + "] = {\n\t" + Join(members, ",\n\t") +
         "\n};\n"
         "p.oRequest.soapParameterOrder = [" +
         Join(order, ", ") + "];\n" + CallLines(op.name) +
         "for(var i in r)\n{\n"
         "\tvar length = 0;\n"
         "\tfor(var j in r[i]) length++;\n"
         "\tif(length > 1) return r[i];\n"
         "\telse for(var j in r[i]) return r[i][j];\n"
         "}}";
}

}  // namespace vidadi::soap
