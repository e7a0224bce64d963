#include "plugin/plugin_lifecycle.h"

#include <array>

#include "core/binder/binder_client.h"
#include "core/host/host_error.h"
#include "core/host/host_imports.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/annot_prefs_panel.h"
#include "features/redaction/redaction_save_guard.h"
#include "features/summary/summary_commands.h"
#include "plugin/http_connections.h"
#include "plugin/init_sequence.h"
#include "plugin/scratch_document.h"
#include "review/prefs/reviewing_prefs_panel.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kScriptEngineVersion = 0x100;

bool gNotInitialised = true;

}  // namespace

// The viewer's operations that features replace: saving asks first while
// redaction marks are not applied.
bool ImportCallback() { return ImportReplaceAndRegister(RedactionSaveGuards()); }

bool GetScriptEngineTable() {
  if (!gHost.qshft) {
    const VerdTableHeader* table =
        gHost.core->ImportTable(gHost.core->InternAtom("QSHFT"), kScriptEngineVersion);
    gHost.qshft.table = TableAs<QSHFTTable>(table);
    if (table != nullptr) gHost.qshft.version = kScriptEngineVersion;
  }
  return static_cast<bool>(gHost.qshft);
}

bool NotInitialised() { return gNotInitialised; }

bool PluginInit() {
  // False fails the plug-in's init, which the host reports; the reason is said here.
  return Guarded(false, WarnOnError("start the plug-in", ""), [] {
    if (!GetScriptEngineTable()) return false;
    if (IsPresent(gHost.conduit)) OpenConduitConnections();
    if (!IsPresent(gHost.forms)) return false;
    gNotInitialised = false;
    RunInitSequence();
    // The Reviewing page needs the internet table (review servers).
    if (IsPresent(gHost.conduit)) CreateReviewingPrefsPanel();
    CreateCommentingPrefsPanel();
    RegisterSummaryCommands();  // "Summarize" and "DeleteAll" for batch runs
    return true;
  });
}

bool PluginUnload() {
  // First thing, also after a failed init; a failure here must not cost the
  // teardown below (which saves the tool defaults).
  Guarded(false, WarnOnError("close the scratch document", ""), [] {
    CloseScratchDocument();
    return true;
  });
  // At unload the log is the one place left to say it; what is left goes with the process.
  Guarded(false, WarnOnError("end the plug-in", ""), [] {
    if (gNotInitialised) return true;
    RunTermSequence();
    DestroyReviewingPrefsPanel();
    DestroyCommentingPrefsPanel();
    // No dialog toolkit suite is acquired in this build, and the XML engine
    // is not part of it; the binder client goes when it was set up.
    if (IsBinderClientReady()) ReleaseBinderClient();
    return true;
  });
  gNotInitialised = true;  // as at load: a later load starts afresh
  return true;
}

}  // namespace vidadi
