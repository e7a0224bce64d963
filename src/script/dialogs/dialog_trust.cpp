/*
 * Decides whether a dialog opened by the running script counts as the user's own.
 * InTrustedDialogContext tests the engine's context first, then the mark that
 * MarkTrustedMakerEvent put on the current event, so an event must be marked before its script
 * runs.
 */
#include "script/dialogs/dialog_trust.h"

#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/script/script_origin.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

}  // namespace

bool InTrustedDialogContext(QSHFTContext engine) {
  // Read two atoms at a time; the pair of null atoms ends the list.
  const SXAtom pairs[] = {host_names::gApp.Get(),
                          host_names::gInit.Get(),
                          host_names::gConsole.Get(),
                          host_names::gExec.Get(),
                          host_names::gBatch.Get(),
                          host_names::gExec.Get(),
                          kNullAtom,
                          kNullAtom};
  if (QS().IsContextKind(engine, pairs, true)) return true;
  const QSHFTObject event = QS().CurrentEvent(engine);
  return event != nullptr && QS().GetPrivateData(event, kTrustedMakerKey) != nullptr &&
         !QS().InOwnDocumentScript(engine);
}

void MarkTrustedMakerEvent(QSHFTContext engine, QSHFTObject event) {
  if (QS().InOwnDocumentScript(engine)) return;
  // Only the presence of a value is tested later, so the key's own address serves as the non-null
  // word.
  QS().SetPrivateData(event, kTrustedMakerKey, const_cast<char*>(kTrustedMakerKey));
}

}  // namespace vidadi
