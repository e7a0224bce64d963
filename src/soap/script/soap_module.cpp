/*
 * Publishes the SOAP and Net script objects in each engine that starts. Init registers
 * OnEngineStart as an engine hook, and the hook gets or makes the objects and adds native methods
 * to them. SOAP gets the calls and the helpers, Net the helpers, and Net.SOAP the calls. The
 * module object itself is held by one global pointer.
 */
#include "soap/script/soap_module.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "soap/script/net_objects.h"
#include "soap/script/soap_methods.h"
#include "soap/script/soap_script_support.h"

namespace vidadi::soap {

namespace {

std::unique_ptr<CSoapModule> gModule;

void AddHelpers(QSHFTObject object) {
  QS().AddMethod(object, "stringFromStream", &StringFromStreamMethod, nullptr);
  QS().AddMethod(object, "streamFromString", &StreamFromStringMethod, nullptr);
  QS().AddMethod(object, "stringEncode", &StringEncodeMethod, nullptr);
  // The cast only fits the name into the client data; StreamFilterMethod compares the address and
  // never writes through it.
  QS().AddMethod(object, "streamEncode", &StreamFilterMethod, const_cast<char*>(kStreamEncodeName));
  QS().AddMethod(object, "streamDecode", &StreamFilterMethod, const_cast<char*>(kStreamDecodeName));
  QS().AddMethod(object, "streamDigest", &StreamFilterMethod, const_cast<char*>(kStreamDigestName));
  QS().AddPropertyAccessors(object, "wireDump", &GetWireDump, &SetWireDump, nullptr);
}

void AddCalls(QSHFTObject object) {
  QS().AddMethod(object, "response", &ResponseMethod, nullptr);
  QS().AddMethod(object, "request", &RequestMethod, nullptr);
  QS().AddMethod(object, "connect", &ConnectMethod, nullptr);
}

bool OnEngineStart(QSHFTContext engine, void*) {
  // An engine start hook answers false: the engine runs without SOAP.
  return Guarded(false, WarnOnError("give the script engine the SOAP object", ""), [&] {
    const QSHFTObject soapObject = GetOrMakeGlobalObject(engine, "SOAP", "SOAP");
    AddCalls(soapObject);
    AddHelpers(soapObject);
    QS().AddMethod(soapObject, "stripNS", &StripNamespaceMethod, nullptr);
    const QSHFTObject net = GetOrMakeGlobalObject(engine, "Net", "Net");
    AddHelpers(net);
    // If the child could not be made, AddNetChild has logged it, and SOAP and Net stay usable.
    if (const QSHFTObject child = AddNetChild(engine, net, "Net.SOAP", "SOAP")) AddCalls(child);
    return true;
  });
}

}  // namespace

bool CSoapModule::Init() {
  QS().AddEngineInitHook(&OnEngineStart, nullptr, nullptr);
  return true;
}

bool CreateSoapModule() {
  // A repeated call keeps the module that is already there.
  if (!gModule) gModule = std::make_unique<CSoapModule>();
  return true;
}

bool DestroySoapModule() {
  gModule.reset();
  return true;
}

}  // namespace vidadi::soap
