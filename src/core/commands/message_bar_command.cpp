#include "core/commands/message_bar_command.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_message_bar.h"

namespace vidadi::message_bar_command {

void PutMarks(SXCabinet query) {
  const SXExtraTable& sx = *gHost.sxExtra.table;
  sx.CabinetPutBool(query, "CanBatch", false);
  sx.CabinetPutBool(query, "CanShowDialog", false);
  sx.CabinetPutBool(query, "CanDescribeParams", false);
  sx.CabinetPutBool(query, kVerdMessageBarItem, true);
}

void Describe(VerdCommand command, SXCabinet query, MessageBarDescribeProc describe) {
  // A command callback: a bar that cannot say what it is does not show.
  Guarded(false, WarnOnError("describe the message bar's command", ""), [&] {
    PutMarks(query);
    describe(gHost.verdView->CommandDocument(command), query);
    return true;
  });
}

VerdCommandStatus Run(VerdCommand) { return kVerdCommandDone; }

}  // namespace vidadi::message_bar_command
