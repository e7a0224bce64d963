#include "handlers/freetext/typing_operations.h"

#include "core/host/host_tables.h"
#include "verd_annot_handler_record.h"
#include "verd_text_services_table.h"

namespace vidadi {

bool IsTypingOperation(std::int16_t operation) {
  switch (operation) {
    case kVerdAnnotOpUndoTyping:
    case kVerdAnnotOpRedoTyping:
    case kVerdAnnotOpEndTyping:
      return true;
    default:
      return false;
  }
}

void RunTypingOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation) {
  if (!gHost.textServices->IsAnnotBeingEdited(pageView, annot)) return;
  switch (operation) {
    case kVerdAnnotOpRedraw:
    case kVerdAnnotOpEndTyping:
      gHost.textServices->FinishAnnotEdit(pageView);
      break;
    case kVerdAnnotOpUndoTyping:
    case kVerdAnnotOpRedoTyping: {
      const VerdAnnotEdit edit =
          gHost.textServices->ActiveEditOfDoc(gHost.verdView->DocOfPageView(pageView));
      if (edit != nullptr)
        gHost.textServices->EditCommand(edit, operation == kVerdAnnotOpUndoTyping
                                                  ? kVerdEditCommandUndo
                                                  : kVerdEditCommandRedo);
      break;
    }
    default:
      break;
  }
}

}  // namespace vidadi
