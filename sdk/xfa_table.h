#pragma once
// "XFA": the host's form engine, for forms that lay out their pages as they
// run, and its reading of web service descriptions (WSDL 1.1). Version 2.
// Optional: a host without a form engine serves no such table, and every
// document then shows its pages as they were filed.

#include <cstdint>

#include "verd_table.h"
#include "verd_types.h"

/// How a WSDL binding sends an operation's message.
enum XFAOperationStyle : std::int32_t {
  kXFAStyleDocument = 1,  // the body is the message's element(s)
  kXFAStyleRPC = 2,       // the body is an operation element holding the parameters
};

/// One operation of a described service, for the duration of the callback.
/// Texts are UTF-8; absent ones are "".
struct XFAOperationRec {
  std::uint32_t size;           // sizeof(XFAOperationRec)
  const char* endpointURL;      // the port's SOAP address
  const char* soapAction;       // the binding operation's soapAction
  const char* targetNamespace;  // of the description
  const char* operationName;
  const char* parameterOrder;  // names separated by single spaces
  XFAOperationStyle style;
  const char* operationNamespace;  // the input body's namespace
  /// The input message's parts in order, each a cabinet with "NAME" (and
  /// "TYPE" or "ELEMENT" as written); the host's, for the call only.
  SXCabinet parameters;
};

/// Told of each operation; answers false to stop.
using XFAOperationProc = bool (*)(const XFAOperationRec* operation, void* clientData);

struct XFATable {
  VerdTableHeader header;

  /// True when the form engine builds the document's pages at run time.
  bool (*IsDynamicDocument)(PDDoc doc);

  /// Reads a WSDL 1.1 description from the stream (to its end) and calls
  /// `proc` once per operation of every SOAP port of its services. A
  /// description that does not parse raises kErrBadParameter; one without
  /// SOAP ports calls `proc` never.
  void (*ParseWSDL)(SXStream wsdl, XFAOperationProc proc, void* clientData);
};
