#include <cstdio>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "features/summary/summary_commands.h"
#include "handlers/annot_background_pass_mgr.h"
#include "model/pd_annot_factory.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {

namespace {

// What the run reports when the document refuses deleting comments.
constexpr std::int32_t kErrDeleteRefused = 0x40030028;
// Every comment, whatever the list's filter shows.
constexpr std::int32_t kListEveryComment = 2;

bool InitDeleteAll(const VerdCommandHandler*) { return true; }
void TermDeleteAll(const VerdCommandHandler*) {}

void SetParams(VerdCommand command, SXCabinet) {
  // A command callback must not raise into the viewer; the parameters stay as they were.
  Guarded(false, WarnOnError("set the parameters of Delete All", ""), [&] {
    gHost.verdView->SetObjectCabinet(command, "Params", gHost.sxExtra->NewCabinet());
    gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
    return true;
  });
}

void GetParams(VerdCommand command, SXCabinet) {
  // A command callback must not raise into the viewer; the parameters stay as they were.
  Guarded(false, WarnOnError("read the parameters of Delete All", ""), [&] {
    command_parts::Params(command);
    return true;
  });
}

void Describe(VerdCommand, SXCabinet query) {
  // A command callback must not raise; the query stays as far as it was filled.
  Guarded(false, WarnOnError("describe Delete All", ""), [&] {
    const bool all = gHost.sxExtra->CabinetCount(query) == 0;
    gHost.sxExtra->CabinetPutBool(query, "CanBatch", true);
    command_parts::PutText(query, "GroupTitle", IDS_SUMMCOMMAND_TITLE);
    if (all || command_parts::Wanted(query, "GenericTitle"))
      command_parts::PutText(query, "GenericTitle", IDS_TITLE_DELETEBATCH);
    if (all || command_parts::Wanted(query, "Title"))
      command_parts::PutText(query, "Title", IDS_TITLE_DELETEBATCH);
    if (all || command_parts::Wanted(query, "ParamsDesc"))
      gHost.sxExtra->CabinetPutCabinet(query, "ParamsDesc", gHost.sxExtra->NewCabinet());
    return true;
  });
}

/// A notice, not an error: the count is news, and nothing failed.
void ShowOutcome(std::size_t deleted) {
  if (deleted == 0) {
    AlertNote(nullptr, LocalizedHostText(IDS_DELETE_ALL_NO_VIDADI), nullptr, kVerdAlertNote,
              AlertOption::kNone, AlertText::kTaken);
    return;
  }
  CHostText message(IDS_DELETE_ALL_STATUS);
  CHostText count;
  count.AppendNumber(static_cast<std::int32_t>(deleted));
  message.ReplacePlaceholder("%d", count);
  AlertNote(nullptr, gHost.sxExtra->DuplicateText(message.get()), nullptr, kVerdAlertNote,
            AlertOption::kNone, AlertText::kTaken);
}

VerdCommandStatus RunDeleteAll(VerdCommand command) {
  return Guarded(
      kVerdCommandNotRun,
      [command](std::int32_t code) {
        command_parts::RunFailed(command, "delete every comment", code);
      },
      [&] {
        const PDDoc doc = gHost.verdView->CommandDocument(command);
        if (gHost.verdView->GetObjectCabinet(command, "Params") == nullptr || doc == nullptr)
          return kVerdCommandNotRun;
        if (gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermDelete, 0) !=
            kPDPermGranted) {
          gHost.verdView->CommandErrorProc(command)(command, kErrDeleteRefused);
          return kVerdCommandNotRun;
        }
        FinishBackgroundPass(doc);
        CPDAnnotFactory::AnnotList comments;
        AnnotFactory()->ListVidadi(doc, comments, 0, false, kListEveryComment);
        if (!comments.empty()) AnnotFactory()->DeleteVidadi(comments, true);
        if (gHost.verdView->CommandRunMode(command) == 0) ShowOutcome(comments.size());
        return kVerdCommandDone;
      });
}

VerdCommandStatus PrepareDeleteAll(VerdCommand command) {
  // A command callback must not raise into the viewer: it hears the status.
  return Guarded(kVerdCommandNotRun, WarnOnError("prepare Delete All", ""), [&] {
    command_parts::Params(command);
    return kVerdCommandDone;
  });
}

const VerdCommandHandler kDeleteAll{
    .size = sizeof(VerdCommandHandler),
    .Init = &InitDeleteAll,
    .Term = &TermDeleteAll,
    .Clear = &command_parts::Clear,
    .SetParams = &SetParams,
    .GetParams = &GetParams,
    .Describe = &Describe,
    .ShowDialog = nullptr,
    .Run = &RunDeleteAll,
    .Prepare = &PrepareDeleteAll,
};

}  // namespace

const VerdCommandHandler& DeleteAllCommandHandler() { return kDeleteAll; }

bool RegisterSummaryCommands() {
  return Guarded(false, WarnOnError("register the Summarize and Delete All commands", ""), [] {
    for (const auto& [name, handler] : {std::pair{"Summarize", &SummarizeCommandHandler()},
                                        std::pair{"DeleteAll", &DeleteAllCommandHandler()}}) {
      const SXAtom atom = gHost.core->InternAtom(name);
      if (gHost.verdView->FindCommandHandler(atom) == nullptr)
        gHost.verdView->RegisterCommandHandler(atom, handler);
    }
    return true;
  });
}

}  // namespace vidadi
