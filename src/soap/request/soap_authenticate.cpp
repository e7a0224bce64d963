#include "soap_authenticate.h"

#include <cstring>
#include <string>

#include "agg.h"
#include "agg_containers.h"
#include "host_error.h"
#include "host_tables.h"
#include "qs_val.h"
#include "script_aggregate.h"
#include "soap_request_record.h"
#include "text_string.h"
#include "xml_text.h"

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
bool AskScript(const char* server, const char* realm, std::string& user, std::string& password) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const QSHFTObject global = qs.GlobalObject(engine);
  CQS::Val function(engine);
  if (!qs.GetPropertyInto(global, CQS::Val(engine, "ANAuthenticateResource").handle(),
                          function.handle()) ||
      !qs.IsFunction(function.handle()))
    return false;
  const CQS::Val values[] = {
      CQS::Val(engine, true), CQS::Val(engine, true),
      CQS::Val(engine, Prompt(IDS_SYNC_AUTHENTICATE_SERVER, "{SERVER_NAME}", server).c_str()),
      CQS::Val(engine, Prompt(IDS_SYNC_AUTHENTICATE_REALM, "{REALM_NAME}", realm).c_str())};
  const QSHFTValue raw[] = {values[0].handle(), values[1].handle(), values[2].handle(),
                            values[3].handle()};
  const QSHFTObject args = qs.NewArgumentList(engine, raw, 4);
  CQS::Val answer(engine);
  const bool called = qs.CallMethod(global, "ANAuthenticateResource", args, answer.handle());
  qs.ReleaseObject(args);
  if (!called) return false;
  CAgg result;
  QSValueToCAgg(result, answer.handle(), true);
  if (!EntryBool(result, "response")) return false;
  user = EntryText(result, "Username");
  password = EntryText(result, "Password");
  return true;
}

}  // namespace

bool SOAPAuthenticate(const char* server, const char* realm, char** user, char** password,
                      std::int32_t attempt, void*, void* credentials) {
  return Guarded(false, [&] {
    std::string name, secret;
    if (credentials != nullptr) {
      if (attempt != 1) return false;  // the request's own credentials were refused
      CAgg& given = *static_cast<CAgg*>(credentials);
      name = EntryText(given, "Username");
      secret = EntryText(given, "Password");
    } else if (attempt > kPromptAttempts || !AskScript(server, realm, name, secret)) {
      return false;
    }
    *user = HostCopy(name);
    *password = HostCopy(secret);
    return true;
  });
}

}  // namespace vidadi::soap
