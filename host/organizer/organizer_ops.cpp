/*
 * Offers the organizer to plug-ins as table operations: each runs in GuardHostOp under its full
 * name, and those given an entry's handle resolve it through EntryOf before the organizer
 * namespace does the work. A selection is a loan: GetOrganizerSelection allocates the array and
 * holds every entry in it, and the same record must go to ReleaseOrganizerSelection to undo both.
 * In between, its entries stay valid even if the window reloads or closes.
 */
#include "host/organizer/organizer_ops.h"

#include <string>

#include "host/organizer/organizer_entries.h"
#include "host/organizer/organizer_parts.h"
#include "host/organizer/organizer_window.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::organizer_ops {

namespace {

std::string What(const char* op) { return std::string("VerdViewUserInterface.") + op; }

// The caller sets size beforehand; a record of another layout is refused before its other fields
// are touched.
void CheckSize(const VerdOrganizerSelection* selection, const char* op) {
  if (selection == nullptr || selection->size != sizeof(VerdOrganizerSelection))
    RaiseError(kErrBadParameter, What(op) + ": not a selection record");
}

}  // namespace

void RegisterOrganizerProvider(const VerdOrganizerProvider* provider, void* clientData) {
  GuardHostOp(What("RegisterOrganizerProvider"),
              [&] { organizer::RegisterProvider(provider, clientData); });
}

bool GetOrganizerSelection(VerdOrganizerSelection* selection) {
  return GuardHostOp(What("GetOrganizerSelection"), [&] {
    CheckSize(selection, "GetOrganizerSelection");
    const organizer::OrganizerWindow* window = organizer::OrganizerWindow::Current();
    // False means there is no organizer window and leaves the record as it was; true with a count
    // of 0 means that nothing is selected.
    if (window == nullptr) return false;
    const auto selected = window->Selected();
    selection->count = static_cast<std::int32_t>(selected.size());
    selection->entries = nullptr;
    if (selected.empty()) return true;
    selection->entries = new VerdOrganizerEntry[selected.size()];
    for (std::size_t i = 0; i < selected.size(); ++i) {
      organizer::HoldEntry(selected[i]);
      selection->entries[i] = selected[i]->handle();
    }
    return true;
  });
}

void ReleaseOrganizerSelection(VerdOrganizerSelection* selection) {
  GuardHostOp(What("ReleaseOrganizerSelection"), [&] {
    CheckSize(selection, "ReleaseOrganizerSelection");
    // The count is set before the array is allocated, so it can be positive while entries is null.
    for (std::int32_t i = 0; i < selection->count && selection->entries != nullptr; ++i)
      organizer::DropEntry(reinterpret_cast<const organizer::Entry*>(selection->entries[i]));
    delete[] selection->entries;
    // Clearing both makes a second release of the same record do nothing.
    selection->entries = nullptr;
    selection->count = 0;
  });
}

bool IsOrganizerEntryDocument(VerdOrganizerEntry entry) {
  return GuardHostOp(What("IsOrganizerEntryDocument"), [&] {
    return organizer::IsDocument(organizer::EntryOf(entry, "IsOrganizerEntryDocument"));
  });
}

bool IsOrganizerEntryUnavailable(VerdOrganizerEntry entry) {
  return GuardHostOp(What("IsOrganizerEntryUnavailable"), [&] {
    return organizer::IsUnavailable(organizer::EntryOf(entry, "IsOrganizerEntryUnavailable"));
  });
}

PDDoc OrganizerEntryDoc(VerdOrganizerEntry entry) {
  return GuardHostOp(What("OrganizerEntryDoc"), [&] {
    return organizer::DocumentOf(organizer::EntryOf(entry, "OrganizerEntryDoc"));
  });
}

void BeginAlertScope(VXDoc doc) {
  // The qualifier is needed: the bare name would find this function itself.
  GuardHostOp(What("BeginAlertScope"), [&] { verdant::BeginAlertScope(doc); });
}

void EndAlertScope() {
  GuardHostOp(What("EndAlertScope"), [] { verdant::EndAlertScope(); });
}

}  // namespace verdant::organizer_ops
