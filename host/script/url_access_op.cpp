// QSHFT.CheckURLAccess: the user's Internet preferences decide which
// servers the scripts of documents may reach.
#include <filesystem>
#include <string>

#include "host/document/model/model_document.h"
#include "host/net/internet_settings.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/script_codec.h"
#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_console.h"

namespace verdant::qshft_ops {

namespace {

constexpr const char* kOperation = "QSHFT.CheckURLAccess";
constexpr std::int32_t kAllowOnce = 1;
constexpr std::int32_t kRefuse = 2;

std::string DocumentName(PDDoc doc) {
  if (doc == nullptr) return "A script";
  const std::string& path = ModelDocumentOf(doc, kOperation).path();
  return "A script of \"" + std::filesystem::path(path).filename().string() + "\"";
}

/// Asks whether the refused URL may be reached; "always" lists its server.
/// `who` opens the sentences: "A script of \"in.pdf\"".
bool UserAllows(const std::string& who, const std::string& url, const std::string& why,
                InternetSettings& settings) {
  AlertRequest request;
  request.title = "Internet access";
  request.message = who + " wants to send a request to\n" + url + "\n\nIt is refused because " +
                    why + ". Allow it?";
  request.iconType = kVerdAlertQuestion;
  request.buttons = {{kAllowOnce, "Allow"}, {kRefuse, "Refuse"}};
  request.checkBoxShown = true;
  request.checkBoxText = "Always allow this server";
  if (PresentAlert(request, kOperation) != kAllowOnce) return false;
  if (request.checked && settings.access == ScriptAccess::kListedServers) {
    settings.servers.push_back(ServerOfURL(url));
    WriteInternetSettings(settings);
  }
  return true;
}

}  // namespace

bool CheckURLAccess(PDDoc doc, std::int32_t purpose, SXText url, bool report, bool ask) {
  return QshftOp(kOperation, [&] {
    if (purpose != kQSHFTURLScriptRequest)
      RaiseError(kErrBadParameter, std::string(kOperation) + ": no access rule for purpose " +
                                       std::to_string(purpose));
    const std::string address = ToUTF8(TextOf(url, kOperation).units);
    InternetSettings settings = ReadInternetSettings();
    const std::string why = WhyScriptMayNotReach(settings, address);
    if (why.empty()) return true;
    const std::string who = DocumentName(doc);
    const bool allowed = ask && settings.access != ScriptAccess::kNoServer &&
                         !ServerOfURL(address).empty() && UserAllows(who, address, why, settings);
    if (!allowed && report)
      verdant::ConsolePrint(who + " may not reach " + address + ": " + why + ".");
    return allowed;
  });
}

}  // namespace verdant::qshft_ops
