/*
 * Runs the engine's script prompt and copies its answer into the credential. The function is
 * looked up first, then called with two preference flags and two localized texts, and its answer
 * is turned into a CAgg from which the fields are read by name. The credential, `save` and the
 * preference stay untouched unless the answer says yes.
 */
#include "sync/manager/credentials_prompt.h"

#include <cstring>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/text/text_string.h"
#include "net/runtime/pr_exception.h"
#include "soap/xml/xml_text.h"
#include "string_ids.h"

namespace vidadi {

namespace {

// Replaces the first occurrence only; a translation without the placeholder is shown as it is,
// without the value.
std::string Filled(StringId id, const char* placeholder, const std::string& value) {
  const CTextStringPtr loaded(LoadLocalizedTextString(id));
  std::string text = Utf8Of(loaded.get());
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, std::strlen(placeholder), value);
  return text;
}

std::string Member(CAgg& answer, const char* key) {
  if (!answer.HasEntryByName(key)) return {};
  CAgg copy = answer.EntryByName(key);
  return Utf8Of(copy.AsTextString());
}

// A missing key reads as false, so an answer without "response" counts as declined.
bool Flag(CAgg& answer, const char* key) {
  if (!answer.HasEntryByName(key)) return false;
  CAgg copy = answer.EntryByName(key);
  return copy.AsBool();
}

}  // namespace

bool PromptForCredentials(InternetCredential& credential, bool& save) {
  if (!gHost.qshft) return false;
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const QSHFTObject global = qs.GlobalObject(engine);
  CQS::Val function(engine);
  if (!qs.GetPropertyInto(global, CQS::Val(engine, "ANAuthenticateResource").handle(),
                          function.handle()) ||
      !qs.IsFunction(function.handle()))
    return false;
  const bool canStore = gHost.verdView->GetPrefBool("VXTracker", "CanStoreCredentials", true);
  const bool store = gHost.verdView->GetPrefBool("VXTracker", "StoreCredentials", true);
  const CQS::Val values[] = {
      CQS::Val(engine, canStore), CQS::Val(engine, store),
      CQS::Val(engine,
               Filled(IDS_SYNC_AUTHENTICATE_SERVER, "{SERVER_NAME}", credential.server).c_str()),
      CQS::Val(engine,
               Filled(IDS_SYNC_AUTHENTICATE_REALM, "{REALM_NAME}", credential.domain).c_str())};
  // These are only the handles of `values`, which must therefore stay alive until the argument
  // list is built.
  const QSHFTValue raw[] = {values[0].handle(), values[1].handle(), values[2].handle(),
                            values[3].handle()};
  const QSHFTObject args = qs.NewArgumentList(engine, raw, 4);
  CQS::Val answer(engine);
  const bool called = CallProgramLibraryFunction("ANAuthenticateResource", args, answer.handle());
  // Released before the result is looked at, so a failed call gives the list back too.
  qs.ReleaseObject(args);
  if (!called) return false;
  CAgg result;
  QSValueToCAgg(result, answer.handle(), true);
  if (!Flag(result, "response")) return false;
  credential.account = Member(result, "Username");
  credential.password = Member(result, "Password");
  save = Flag(result, "SaveCredential");
  if (save) {
    try {
      credential.Store();
    } catch (const PRException&) {
      // not kept: asked for again next time
    }
  }
  // Becomes the `store` argument of the next prompt. It follows the user's choice even when
  // storing the credential failed, and the function still answers true.
  gHost.verdViewUI->SetPrefBool("VXTracker", "StoreCredentials", save);
  return true;
}

}  // namespace vidadi
