#include "soap/request/soap_authenticate.h"

#include <cstring>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "net/credentials/internet_credential.h"
#include "net/runtime/pr_exception.h"
#include "soap/request/soap_request_record.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

constexpr std::int32_t kPromptAttempts = 3;

char* HostCopy(const std::string& text) {
  auto* copy = static_cast<char*>(gHost.support->Allocate(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

std::string Prompt(StringId id, const char* placeholder, const char* value) {
  const CTextStringPtr loaded(LoadLocalizedTextString(id));
  std::string text = Utf8Of(loaded.get());
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, std::strlen(placeholder), value ? value : "");
  return text;
}

/// Asks the script environment's prompt; false when it has none or the
/// user declined.
bool AskScript(const char* server, const char* realm, std::string& user, std::string& password,
               bool& save) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const QSHFTObject global = qs.GlobalObject(engine);
  CQS::Val function(engine);
  if (!qs.GetPropertyInto(global, CQS::Val(engine, "ANAuthenticateResource").handle(),
                          function.handle()) ||
      !qs.IsFunction(function.handle()))
    return false;
  const CQS::Val values[] = {
      CQS::Val(engine, gHost.verdView->GetPrefBool("VXTracker", "CanStoreCredentials", true)),
      CQS::Val(engine, gHost.verdView->GetPrefBool("VXTracker", "StoreCredentials", true)),
      CQS::Val(engine, Prompt(IDS_SYNC_AUTHENTICATE_SERVER, "{SERVER_NAME}", server).c_str()),
      CQS::Val(engine, Prompt(IDS_SYNC_AUTHENTICATE_REALM, "{REALM_NAME}", realm).c_str())};
  const QSHFTValue raw[] = {values[0].handle(), values[1].handle(), values[2].handle(),
                            values[3].handle()};
  const QSHFTObject args = qs.NewArgumentList(engine, raw, 4);
  CQS::Val answer(engine);
  const bool called = CallProgramLibraryFunction("ANAuthenticateResource", args, answer.handle());
  qs.ReleaseObject(args);
  if (!called) return false;
  CAgg result;
  QSValueToCAgg(result, answer.handle(), true);
  if (!EntryBool(result, "response")) return false;
  user = EntryText(result, "Username");
  password = EntryText(result, "Password");
  save = EntryBool(result, "SaveCredential");
  // The box shows the user's last choice the next time.
  gHost.verdViewUI->SetPrefBool("VXTracker", "StoreCredentials", save);
  return true;
}

/// The keychain's item for the server, realm and scheme, if any.
bool FromKeychain(const char* server, const char* realm, const char* scheme, std::string& user,
                  std::string& password) {
  InternetCredential stored(server, realm, kProtocolHTTP, scheme);
  if (!stored.Find()) return false;
  user = stored.account;
  password = stored.password;
  return true;
}

void ToKeychain(const char* server, const char* realm, const char* scheme, const std::string& user,
                const std::string& password) {
  InternetCredential credential(server, realm, kProtocolHTTP, scheme);
  credential.account = user;
  credential.password = password;
  try {
    credential.Store();
  } catch (const PRException& failed) {
    // A credential that cannot be kept is asked for again next time.
    Warn({"keep the login for a web server", server != nullptr ? server : "", failed.what()});
  }
}

}  // namespace

bool SOAPAuthenticate(const char* server, const char* realm, char** user, char** password,
                      std::int32_t attempt, void* scheme, void* credentials) {
  // An authentication procedure answers false: the request goes on without credentials.
  return Guarded(false, WarnOnError("find the credentials for a web request", ""), [&] {
    std::string name, secret;
    // Keychain items are kept per scheme: a password stored for https is
    // never sent over plain http.
    const char* schemeText = scheme != nullptr ? static_cast<const char*>(scheme) : "http";
    bool save = false;
    if (credentials != nullptr) {
      if (attempt != 1) return false;  // the request's own credentials were refused
      CAgg& given = *static_cast<CAgg*>(credentials);
      name = EntryText(given, "Username");
      secret = EntryText(given, "Password");
    } else if (attempt > kPromptAttempts) {
      return false;
    } else if (attempt == 1 && FromKeychain(server, realm, schemeText, name, secret)) {
      // stored before
    } else if (AskScript(server, realm, name, secret, save)) {
      if (save) ToKeychain(server, realm, schemeText, name, secret);
    } else {
      return false;
    }
    *user = HostCopy(name);
    *password = HostCopy(secret);
    return true;
  });
}

}  // namespace vidadi::soap
