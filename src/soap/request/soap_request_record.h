#pragma once
// The request record (a CAgg dictionary) that the SOAP and Net script
// methods fill and the executor runs, and the error description it leaves
// in "response" on failure.
//
//  "URL" text; "request" body value (or a stream for raw requests);
//  "response" the decoded reply, or the error description; "header" the
//  request envelope's header (after a reply: the reply's), or for raw
//  requests an array of {name, value}; "authenticate" {Username, Password,
//  Cookies}; "soapAction" text; "encoded" bool; "nameSpace" text;
//  "messageStyle" atom JS, XML, Message or Raw; "version" 0 (1.1) or 1 (1.2);
//  "paramOrder" array; "ContentType" text; "Verb" text; "Message" bool
//  (one-way).
//  Error description: "type" atom SOAPError or NetworkError, "error" the
//  status, network code, writer code or fault code, "text" the message,
//  "soapActor", "soapDetail" (synchronous faults) or "faultCode",
//  "faultActor", "faultDetail" (asynchronous faults).

#include <string>

#include "core/agg/agg.h"

namespace vidadi::soap {

/// The entry of the record (made when missing).
CAgg& Entry(CAgg& record, const char* key);
/// The entry, or null.
CAgg* FindEntry(CAgg& record, const char* key);
/// An entry's text ("" when missing).
std::string EntryText(CAgg& record, const char* key);
bool EntryBool(CAgg& record, const char* key);
/// The "messageStyle" atom's name; "JS" when there is none.
std::string MessageStyle(CAgg& record);
/// The name of an atom entry (or its text); "" when missing.
std::string MessageStyleOf(CAgg& record, const char* key);

/// Fills "response" with an error description.
void DescribeError(CAgg& record, const char* type, const CAgg& error, const std::string& text);

}  // namespace vidadi::soap
