// Feed-panel scripts that a feed brings with it. They are downloaded code:
// only the plug-in's own ("local://", "urn://") and those of web servers the
// user approved ("VXTracker"/"ApprovedPanelOrigins") run at all. Each is
// checked to be a whole, plain script text of a sane size, then run
// in an engine of its own (no document, no other script's objects), in an
// application event that grants no privileges, under a time limit. What it
// evaluates to, when an object, becomes the feed panel of its URL.
#include <string>

#include "core/files/local_urls.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_val.h"
#include "sync/manager/approved_origins.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

namespace {

CResourceManager::ScriptPanelMaker gPanelMaker = nullptr;

constexpr std::size_t kLargestScript = std::size_t{1} << 20;
constexpr double kScriptSeconds = 5.0;

bool IsUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

/// Why a downloaded script may not run; "" when it may.
std::string Refusal(const std::string& url, const std::string& script) {
  if (script.empty()) return "it is empty";
  if (script.size() > kLargestScript) return "it is larger than 1 MiB";
  if (script.find('\0') != std::string::npos) return "it holds a NUL byte, so it is no script text";
  if (!IsUtf8(script)) return "it is not UTF-8 text";
  if (IsLocalOrUrnUrl(url)) return {};
  if (!url.starts_with("http://") && !url.starts_with("https://"))
    return "it comes from neither a web server nor the plug-in";
  if (!IsApprovedPanelOrigin(url))
    return "its server " + OriginOfURL(url) +
           " is not among the approved panel origins (VXTracker/ApprovedPanelOrigins)";
  return {};
}

void Say(const std::string& line) {
  // The console is the report: a line that cannot be printed has nowhere else to go.
  Guarded(0, [&] {
    gHost.qshft->ConsolePrint(line.c_str());
    return 0;
  });
}

}  // namespace

void CResourceManager::SetScriptPanelMaker(ScriptPanelMaker maker) { gPanelMaker = maker; }

void CResourceManager::RunScriptResource(const std::string& url, const std::string& script) {
  if (!gHost.qshft || !gHost.sxExtra) return;
  if (const std::string why = Refusal(url, script); !why.empty()) {
    Say("The feed panel script " + url + " was not run: " + why + ".");
    return;
  }
  const QSHFTTable& qs = *gHost.qshft.table;
  std::string failure;
  // A host error is told on the console as the script's own failure is.
  const auto tell = [&](std::int32_t code) { failure = HostErrorText(code); };
  Guarded(0, tell, [&] {
    const QSHFTContext engine = qs.NewContext();
    bool handedOver = false;
    {
      const StQSEngine request(engine);
      qs.SetExecutionTimeLimit(engine, kScriptSeconds);
      const QSHFTObject event = qs.NewEvent(engine);
      const auto cabinet = static_cast<SXCabinet>(qs.GetPrivateData(event, "Event"));
      gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("App"));
      gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Exec"));
      CQS::Val result(engine);
      if (!qs.RunScript(engine, script.c_str(), url.c_str(), 1, event, nullptr, result.handle())) {
        CQS::Val pending(engine);
        failure = qs.TakePendingException(engine, pending.handle()) ? pending.GetStdString()
                                                                    : "it failed";
      } else if (qs.ValueType(result.handle()) != kQSHFTObjectType) {
        failure = "it evaluated to no object";
      } else if (gPanelMaker == nullptr) {
        failure = "no feed panel can be made before the tracker starts";
      } else {
        handedOver = true;  // the maker releases the engine from here on
        gPanelMaker(url, engine, qs.ValueAsObject(result.handle()));
      }
    }
    if (!handedOver) qs.ReleaseContext(engine);
    return 0;
  });
  if (!failure.empty()) Say("The feed panel script " + url + " made no panel: " + failure + ".");
}

}  // namespace vidadi
