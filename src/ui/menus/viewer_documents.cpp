#include "ui/menus/viewer_documents.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kSilentClass = 3;  // top four bits of a cancellation

}  // namespace

VXDoc GetUsableDoc(VXDoc doc) {
  const VerdViewTable& view = *gHost.verdView.table;
  const VXDoc found = doc != nullptr ? doc : view.GetActiveDoc();
  if (found == nullptr || view.IsDocClosing(found)) return nullptr;
  if (view.PDDocOfDoc(found) == nullptr || view.PageViewOfDoc(found) == nullptr) return nullptr;
  return found;
}

bool IsDocExternal(VXDoc) { return false; }

void ReportErrorCode(VXDoc, std::int32_t code) {
  if ((static_cast<std::uint32_t>(code) >> 28) == kSilentClass) return;
  // The host shows it over the front window, which is where commands run; where it cannot, the log
  // keeps why.
  Guarded(0, WarnOnError("show an error to the user", ""), [&] {
    gHost.verdViewUI->ReportErrorCode(code);
    return 0;
  });
}

}  // namespace vidadi
