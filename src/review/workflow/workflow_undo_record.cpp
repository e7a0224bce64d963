#include "review/workflow/workflow_undo_record.h"

#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"

namespace vidadi {

namespace {

WorkflowUndoRecord& RecordOf(void* entry) { return *static_cast<WorkflowUndoRecord*>(entry); }

/// Sets the record's responded date; a record gone meanwhile has nothing
/// left to restore, which is no failure of the step.
bool PutDate(void* entry, const std::optional<DateTimeRec>& date) {
  // An undo step answers false for a date it could not put back.
  return Guarded(false, WarnOnError("put back the date of a review's response", ""), [&] {
    if (!CWorkflowMgr::HasInstance()) return true;
    CWorkflowInfo* info =
        CWorkflowMgr::GetInstance().FindWorkflowInfoByID(RecordOf(entry).idString);
    if (info != nullptr) info->SetDate("respondedDate", date);
    return true;
  });
}

void Title(StringId id, char* buffer, std::size_t capacity) {
  if (capacity == 0) return;
  buffer[0] = 0;
  // Asked at every update of the Edit menu: an empty title is shown.
  Guarded(0, [&] {
    const std::string text = ReviewUtf8(CHostText(id));
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return 0;
  });
}

const VerdUndoHandler kHandler = {
    .size = sizeof(VerdUndoHandler),
    .name = "WorkflowUndo",
    .CanUndo = [](void*) { return true; },
    .Undo = [](void* entry, VXDoc) { return PutDate(entry, RecordOf(entry).before); },
    .CanRedo = [](void*) { return true; },
    .Redo = [](void* entry, VXDoc) { return PutDate(entry, RecordOf(entry).after); },
    .UndoTitle = [](void*, char* buffer,
                    std::size_t capacity) { Title(IDS_UNDO_ANNOT_IMPORT, buffer, capacity); },
    .RedoTitle = [](void*, char* buffer,
                    std::size_t capacity) { Title(IDS_REDO_ANNOT_IMPORT, buffer, capacity); },
    .Free = [](void* entry) { delete &RecordOf(entry); },
    .BeforeOperation = nullptr,
    .AfterOperation = nullptr,
};

}  // namespace

void AddWorkflowUndo(VXDoc doc, std::unique_ptr<WorkflowUndoRecord> record) {
  // The host owns the entry from here, also when adding fails.
  gHost.verdView->AddUndo(doc, &kHandler, record.release());
}

}  // namespace vidadi
