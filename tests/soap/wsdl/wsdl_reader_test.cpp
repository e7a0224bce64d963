// WSDL 1.1 descriptions read into their SOAP operations.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/wsdl/wsdl_description.h"

namespace verdant {
namespace {

// Hands one description to ReadWsdl and checks the operations it returns, then checks which other
// texts make it throw and which give an empty list. The description gives most expected values a
// rival: two bindings and two ports serve the same port type, parameterOrder disagrees with the
// order of the message parts, and the operation's namespace differs from the target namespace. A
// reader that took the wrong one would fail on a named field.
constexpr const char* kDescription = R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
    xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:soap12="http://schemas.xmlsoap.org/wsdl/soap12/"
    xmlns:tns="urn:example:echo" targetNamespace="urn:example:echo">
  <message name="echoIn"><part name="text" type="xsd:string"/><part name="times" type="xsd:int"/></message>
  <message name="echoOut"><part name="result" type="xsd:string"/></message>
  <message name="docIn"><part name="parameters" element="tns:doc"/></message>
  <portType name="EchoPort">
    <operation name="echo" parameterOrder="times text"><input message="tns:echoIn"/><output message="tns:echoOut"/></operation>
    <operation name="doc"><input message="tns:docIn"/></operation>
  </portType>
  <binding name="EchoRpc" type="tns:EchoPort">
    <soap:binding style="rpc" transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="echo"><soap:operation soapAction="urn:echo"/>
      <input><soap:body use="encoded" namespace="urn:example:echo:op"/></input></operation>
    <operation name="doc"><soap:operation soapAction="" style="document"/>
      <input><soap:body use="literal"/></input></operation>
  </binding>
  <binding name="Echo12" type="tns:EchoPort">
    <soap12:binding style="rpc"/>
    <operation name="echo"><soap12:operation soapAction="urn:echo12"/></operation>
  </binding>
  <service name="EchoService">
    <port name="p12" binding="tns:Echo12"><soap12:address location="http://h/12"/></port>
    <port name="p11" binding="tns:EchoRpc"><soap:address location="http://h/11"/></port>
  </service>
</definitions>)";

TEST(WsdlReader, OperationsOfTheSoapPorts) {
  // The bindings hold three operations, but echo is bound in both EchoRpc and Echo12 and is
  // expected once.
  const std::vector<WsdlOperation> operations = ReadWsdl(kDescription);
  ASSERT_EQ(operations.size(), 2u);
  const WsdlOperation& echo = operations[0];
  EXPECT_EQ(echo.name, "echo");
  // The 1.2 port stands first in the service, so document order cannot explain this address.
  EXPECT_EQ(echo.endpointURL, "http://h/11");  // the 1.1 port wins
  EXPECT_EQ(echo.soapAction, "urn:echo");
  EXPECT_EQ(echo.targetNamespace, "urn:example:echo");
  // Taken from the soap:body of the input, not from targetNamespace.
  EXPECT_EQ(echo.operationNamespace, "urn:example:echo:op");
  EXPECT_EQ(echo.parameterOrder, "times text");
  EXPECT_TRUE(echo.rpcStyle);
  ASSERT_EQ(echo.parameters.size(), 2u);
  // The parameters keep the order of the message parts, text before times, although parameterOrder
  // says the reverse.
  EXPECT_EQ(echo.parameters[0].name, "text");
  EXPECT_EQ(echo.parameters[1].type, "xsd:int");
  const WsdlOperation& doc = operations[1];
  // The style on doc's own soap:operation overrides the rpc style of its binding.
  EXPECT_FALSE(doc.rpcStyle);
  ASSERT_EQ(doc.parameters.size(), 1u);
  EXPECT_EQ(doc.parameters[0].element, "tns:doc");
}

TEST(WsdlReader, WhatIsNoDescriptionFails) {
  std::string nested;
  // 100000 levels left open: extreme nesting must end in the same exception as a cut tag or a
  // foreign root.
  for (int i = 0; i < 100000; ++i) nested += "<a>";
  for (const std::string& text : {std::string("<definitions"), std::string("<html/>"), nested})
    EXPECT_THROW(ReadWsdl(text), std::runtime_error);
  // A definitions root with nothing in it is still a description, so it gives no operations
  // instead of an exception.
  EXPECT_TRUE(ReadWsdl("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\"/>").empty());
}

}  // namespace
}  // namespace verdant
