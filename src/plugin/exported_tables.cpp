/*
 * Publishes three tables of procedures that other plug-ins can call through the host.
 * ExportHostTables makes one server per table and gives it a wrapped provider; no table exists yet
 * at that point. When a plug-in asks a server for its table, the provider passes its own static
 * record to Provide, which builds the table once and keeps it there. The records hold all the
 * shared state: a null server means not yet exported, a null table means not yet built. A table
 * takes its server as an argument, so the export has to come first.
 */
#include "plugin/exported_tables.h"

#include <array>

#include "comments_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "features/redaction/redaction_apply.h"
#include "features/redaction/redaction_search_marks.h"
#include "handlers/tools/measure_previews.h"
#include "handlers/viewer/annot/comments_viewer_entries.h"
#include "jszdm_table.h"
#include "model/handlers/comments_entries.h"
#include "plugin/client_callback.h"
#include "soap/discovery/discovery_table_entries.h"
#include "soap/script/soap_table_entries.h"
#include "soap_table.h"
#include "sync/manager/resource_table_entries.h"
#include "tracker/window/tracker_module.h"

namespace vidadi {

namespace {

// Compared for equality, so a request for a later version such as 0x10001 is refused just like an
// older one.
constexpr std::uint32_t kExportedVersion = 0x10000;

// The procedures in each exported table, in ascending selector order. A
// feature adds its rows here when it lands; a selector without a row stays
// empty (null) for callers.
const std::array kCommentsFills{
    SelectorFill{kCommentsDoClick, ToVerdProc(&CommentsDoClick)},
    SelectorFill{kCommentsDoRightClick, ToVerdProc(&CommentsDoRightClick)},
    SelectorFill{kCommentsAdjustCursor, ToVerdProc(&CommentsAdjustCursor)},
    SelectorFill{kCommentsGetActiveToolCode, ToVerdProc(&CommentsGetActiveToolCode)},
    SelectorFill{kCommentsRegisterAnnotDriver, ToVerdProc(&CommentsRegisterAnnotDriver)},
    SelectorFill{kCommentsUnregisterAnnotDriver, ToVerdProc(&CommentsUnregisterAnnotDriver)},
    SelectorFill{kCommentsSetExData, ToVerdProc(&CommentsSetExData)},
    SelectorFill{kCommentsDispatchDriver, ToVerdProc(&CommentsDispatchDriver)},
    SelectorFill{kCommentsApplyRedactions, ToVerdProc(&ApplyRedactionsEntry)},
    SelectorFill{kCommentsMarkSearchResultsForRedaction,
                 ToVerdProc(&MarkSearchResultsForRedaction)},
    SelectorFill{kCommentsAreRangesRedactionMarked, ToVerdProc(&AreRangesRedactionMarked)},
    SelectorFill{kCommentsCreateMeasureLine, ToVerdProc(&CommentsCreateMeasureLine)},
    SelectorFill{kCommentsCreateMeasurePolyLine, ToVerdProc(&CommentsCreateMeasurePolyLine)},
    SelectorFill{kCommentsCreateMeasurePolygon, ToVerdProc(&CommentsCreateMeasurePolygon)},
    SelectorFill{kCommentsSetClientCallback, ToVerdProc(&SetClientCallback)},
    SelectorFill{kCommentsClearClientCallback, ToVerdProc(&ClearClientCallback)},
    SelectorFill{kCommentsObjectToCabinet, ToVerdProc(&CommentsObjectToCabinet)},
    SelectorFill{kCommentsCabinetToObject, ToVerdProc(&CommentsCabinetToObject)},
};
// Both kSoapAnswerZero selectors share one procedure, which is wrapped separately for each of
// them. Selectors and procedures are paired by hand and ToVerdProc gives them all one type, so the
// compiler cannot notice a procedure placed at the wrong selector.
const std::array kSoapFills{
    SelectorFill{kSoapRequest, ToVerdProc(&soap::SoapTableRequest)},
    SelectorFill{kSoapRequestAsync, ToVerdProc(&soap::SoapTableRequestAsync)},
    SelectorFill{kSoapAnswerZero3, ToVerdProc(&soap::SoapTableNothing)},
    SelectorFill{kSoapAnswerZero4, ToVerdProc(&soap::SoapTableNothing)},
    SelectorFill{kSoapConvertText5, ToVerdProc(&soap::SoapTableEncodeName)},
    SelectorFill{kSoapConvertText6, ToVerdProc(&soap::SoapTableDecodeName)},
    SelectorFill{kSoapNewBrowseQuery, ToVerdProc(&discovery::DiscoveryTableQuery)},
    SelectorFill{kSoapNewResolveQuery, ToVerdProc(&discovery::DiscoveryTableResolve)},
    SelectorFill{kSoapDiscoveryIdle, ToVerdProc(&discovery::DiscoveryTableNoOp)},
    SelectorFill{kSoapDestroyQuery, ToVerdProc(&discovery::DiscoveryTableRelease)},
    SelectorFill{kSoapCreateRootResource, ToVerdProc(&SoapCreateRootResource)},
    SelectorFill{kSoapGetResourceId, ToVerdProc(&SoapGetResourceId)},
    SelectorFill{kSoapAddResource, ToVerdProc(&SoapAddResource)},
    SelectorFill{kSoapSetResourceState, ToVerdProc(&SoapSetResourceState)},
    SelectorFill{kSoapGetResourceInfo, ToVerdProc(&SoapGetResourceInfo)},
    SelectorFill{kSoapGetResourceContent, ToVerdProc(&SoapGetResourceContent)},
    SelectorFill{kSoapRemoveResource, ToVerdProc(&SoapRemoveResource)},
    SelectorFill{kSoapAddResourceClient, ToVerdProc(&SoapAddResourceClient)},
    SelectorFill{kSoapRemoveResourceClient, ToVerdProc(&SoapRemoveResourceClient)},
    SelectorFill{kSoapTrackerEvent20, ToVerdProc(&tracker_module::SoapRegisterContainer)},
    SelectorFill{kSoapTrackerEvent24, ToVerdProc(&tracker_module::SoapRegisterSource)},
    SelectorFill{kSoapTrackerResourceValue, ToVerdProc(&tracker_module::SoapSetFeed)},
    SelectorFill{kSoapGetResourceURL, ToVerdProc(&SoapGetResourceURL)},
    SelectorFill{kSoapSynchronizerEnabled, ToVerdProc(&SoapSynchronizerEnabled)},
    SelectorFill{kSoapSynchronizerNeeded, ToVerdProc(&SoapSynchronizerNeeded)},
    SelectorFill{kSoapResourceRuntimeStarted, ToVerdProc(&SoapResourceRuntimeStarted)},
};
// With no fills the table is still created at its full selector count and handed out; the filling
// loop just runs zero times.
constexpr std::array<SelectorFill, 0> kJSZDMFills{};

// One exported table: the first four fields are fixed at definition, the last three are filled in
// at run time. `fills` is only a view, so the array behind it must live as long as the record;
// here both are static.
struct ExportedTable {
  const char* name;
  // The size of the whole table, not the number of fills; selectors may have gaps, so the two can
  // differ.
  std::uint32_t count;
  std::span<const SelectorFill> fills;
  VerdTableProvider provider;
  // The provider in the form the host can call, kept beside the server that was created with it.
  VerdCallback wrappedProvider = nullptr;
  // Set once by ExportHostTables and never reset here; it doubles as the mark that this table is
  // already exported.
  VerdTableServer server = nullptr;
  VerdSelectorTable* table = nullptr;  // built on the first request, never freed
};

// These records are not const because the export and the first request write their servers and
// tables into them.
ExportedTable gComments{kCommentsTableName, kCommentsSelectorCount, kCommentsFills,
                        &ProvideCommentsTable};
ExportedTable gSoap{kSoapTableName, kSoapSelectorCount, kSoapFills, &ProvideSoapTable};
ExportedTable gJSZDM{kJSZDMTableName, kJSZDMSelectorCount, kJSZDMFills, &ProvideJSZDMTable};

// Answers a server's request with the table's header, building the table if this is the first
// valid request. The returned pointer belongs to the record, so callers share one table and must
// not free it.
const VerdTableHeader* Provide(ExportedTable& exported, std::uint32_t version) {
  // Checked before the stored table is looked at, so a wrong version gets null even when the table
  // exists, and never causes one to be built.
  if (version != kExportedVersion) return nullptr;
  if (exported.table != nullptr) return &exported.table->header;
  // Null tells the asking plug-in the table is not there, as the table protocol says.
  return Guarded(static_cast<const VerdTableHeader*>(nullptr),
                 WarnOnError("make the table another plug-in asked for", ""), [&] {
                   exported.table = gHost.support->NewTable(exported.server, exported.count);
                   // Every procedure is wrapped for this extension before it goes into its
                   // selector, since the callers are outside the plug-in.
                   for (const SelectorFill& fill : exported.fills)
                     gHost.support->SetTableSelector(
                         exported.table, fill.selector,
                         gHost.core->WrapCallback(gHost.extension, fill.proc), 0);
                   return static_cast<const VerdTableHeader*>(&exported.table->header);
                 });
}

}  // namespace

// Can be called again: tables that have a server are passed over. If making the second server
// raises, the answer is false but the first server stays, and another call carries on from the
// second.
bool ExportHostTables() {
  // False fails the plug-in's export step.
  return Guarded(false, WarnOnError("export the plug-in's tables", ""), [] {
    // The list holds pointers so that the loop writes to the static records themselves and not to
    // copies.
    for (ExportedTable* exported : {&gComments, &gSoap, &gJSZDM}) {
      if (exported->server != nullptr) continue;  // the servers outlive a reload
      exported->wrappedProvider =
          gHost.core->WrapCallback(gHost.extension, ToVerdProc(exported->provider));
      // The server is stored last, after its provider is wrapped, so a raise in either call leaves
      // it null and the table still counts as not exported.
      exported->server = gHost.support->NewTableServer(gHost.core->InternAtom(exported->name),
                                                       exported->wrappedProvider, nullptr, nullptr);
    }
    return true;
  });
}

// The server argument goes unused in all three providers, because each is tied to one record.
const VerdTableHeader* ProvideCommentsTable(VerdTableServer, std::uint32_t version) {
  return Provide(gComments, version);
}
const VerdTableHeader* ProvideSoapTable(VerdTableServer, std::uint32_t version) {
  return Provide(gSoap, version);
}
const VerdTableHeader* ProvideJSZDMTable(VerdTableServer, std::uint32_t version) {
  return Provide(gJSZDM, version);
}

}  // namespace vidadi
