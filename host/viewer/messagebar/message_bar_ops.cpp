/*
 * Carries out two interface calls, each inside GuardHostOp under its public name. One queues fresh
 * descriptions of the message bars and announces a toolbar state change; the other copies out the
 * names of the bars a document shows.
 */
#include "host/viewer/messagebar/message_bar_ops.h"

#include <string>

#include "host/bars/toolbars/toolbar_registry.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/messagebar/message_bar_control.h"

namespace verdant::message_bar_ops {

void RefreshDocUI(VXDoc doc, bool messageBars) {
  GuardHostOp("VerdViewUserInterface.RefreshDocUI", [&] {
    // A null document means every window. The descriptions are only queued, while the kState
    // change below is told at once, even when messageBars is false.
    if (messageBars)
      for (MessageBarControl* control : MessageBarControl::All())
        if (doc == nullptr || control == MessageBarControl::Of(doc)) control->RefreshSoon();
    ToolbarRegistry::Instance().Tell(ToolbarRegistry::Change::kState);
  });
}

std::int32_t GetShownMessageBars(VXDoc doc, SXAtom* outNames, std::int32_t capacity) {
  return GuardHostOp("VerdViewUserInterface.GetShownMessageBars", [&] {
    const MessageBarControl* control = doc == nullptr ? nullptr : MessageBarControl::Of(doc);
    if (control == nullptr)
      RaiseError(kErrBadParameter,
                 "VerdViewUserInterface.GetShownMessageBars: no window shows the document");
    const std::vector<std::string> names = control->ShownNames();
    // The full count is returned whatever the capacity: three names with room for two fill two
    // slots and return 3. A capacity of 0 or a null array just asks for the count.
    for (std::int32_t i = 0; i < capacity && i < static_cast<std::int32_t>(names.size()); ++i)
      if (outNames != nullptr) outNames[i] = InternAtom(names[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(names.size());
  });
}

}  // namespace verdant::message_bar_ops
