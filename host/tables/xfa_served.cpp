// The host's "XFA" table: no dynamic forms, and the reading of web service
// descriptions.
#include <stdexcept>
#include <string>

#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/host_stream.h"
#include "host/tables/served_table.h"
#include "host/wsdl/wsdl_description.h"
#include "xfa_table.h"

namespace verdant {

namespace {

constexpr std::uint32_t kXFAVersion = 2;
/// Descriptions are small; more than this is no description.
constexpr std::size_t kMaxWsdlBytes = 32u << 20;

// Reads until a read returns zero items; the item size is 1, so n counts bytes and a short read
// just loops again. An empty stream gives an empty string, which still goes to ReadWsdl.
std::string ReadAll(SXStream stream) {
  std::string text;
  char block[8192];
  for (;;) {
    const std::size_t n = ReadStreamItems(block, 1, sizeof block, stream);
    if (n == 0) break;
    text.append(block, n);
    // Checked after each block, so the text can pass the limit by less than one 8192-byte block
    // before the error stops an endless or huge stream.
    if (text.size() > kMaxWsdlBytes) RaiseError(kErrBadParameter, "XFA.ParseWSDL: too long");
  }
  return text;
}

/// Owns the parameter cabinet of one callback.
struct ParameterCabinet {
  SXCabinet cabinet = cabinet_ops::NewCabinet();
  ~ParameterCabinet() { cabinet_ops::DestroyCabinet(cabinet); }
};

// Calls proc once for each operation, in the order ReadWsdl lists them, until proc returns false.
// The whole description is read before the first call, so one that cannot be read reports no
// operations at all.
void ParseWSDL(SXStream wsdl, XFAOperationProc proc, void* clientData) {
  if (wsdl == nullptr || proc == nullptr) RaiseError(kErrBadParameter, "XFA.ParseWSDL: no stream");
  std::vector<WsdlOperation> operations;
  try {
    operations = ReadWsdl(ReadAll(wsdl));
  } catch (const std::runtime_error& error) {
    // Reader failures become host errors here, with the reader's own text kept after the prefix.
    RaiseError(kErrBadParameter, std::string("XFA.ParseWSDL: ") + error.what());
  }
  for (const WsdlOperation& operation : operations) {
    // Built afresh on each pass and destroyed at its end, also when the loop breaks, so proc must
    // not keep the cabinet.
    const ParameterCabinet parameters;
    for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
      const WsdlParameter& parameter = operation.parameters[i];
      const SXCabinet entry = cabinet_ops::NewCabinet();
      cabinet_ops::PutString(entry, "NAME", parameter.name.c_str());
      // TYPE and ELEMENT are put only when they have text, so a callback sees a missing key, not
      // an empty string.
      if (!parameter.type.empty()) cabinet_ops::PutString(entry, "TYPE", parameter.type.c_str());
      if (!parameter.element.empty())
        cabinet_ops::PutString(entry, "ELEMENT", parameter.element.c_str());
      // The key is the parameter's position in decimal: three parameters land under "0", "1" and
      // "2".
      cabinet_ops::PutCabinet(parameters.cabinet, std::to_string(i).c_str(), entry);
    }
    // The record borrows its strings from the operation and lives on this stack frame, so its
    // pointers hold only while proc runs.
    const XFAOperationRec record{
        .size = sizeof(XFAOperationRec),
        .endpointURL = operation.endpointURL.c_str(),
        .soapAction = operation.soapAction.c_str(),
        .targetNamespace = operation.targetNamespace.c_str(),
        .operationName = operation.name.c_str(),
        .parameterOrder = operation.parameterOrder.c_str(),
        .style = operation.rpcStyle ? kXFAStyleRPC : kXFAStyleDocument,
        .operationNamespace = operation.operationNamespace.c_str(),
        .parameters = parameters.cabinet,
    };
    if (!proc(&record, clientData)) break;
  }
}

const XFATable kOperations = {
    .header = TableHeaderFor<XFATable>(),
    // Verdant has no form engine: every document shows its pages as filed.
    .IsDynamicDocument = [](PDDoc) { return false; },
    .ParseWSDL = &ParseWSDL,
};

}  // namespace

ServedTable<XFATable>& XFAServed() {
  static ServedTable<XFATable> served{"XFA", kXFAVersion, kOperations};
  return served;
}

}  // namespace verdant
