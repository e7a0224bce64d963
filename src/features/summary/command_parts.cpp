#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "features/summary/summary_commands.h"

namespace vidadi::command_parts {

void Clear(VerdCommand command) {
  // A command callback must not raise into the viewer; the parameters stay as they were.
  Guarded(false, WarnOnError("clear the command's parameters", ""), [&] {
    gHost.verdView->SetObjectCabinet(command, "Params", gHost.sxExtra->NewCabinet());
    gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
    return true;
  });
}

SXCabinet Params(VerdCommand command) {
  SXCabinet params = gHost.verdView->GetObjectCabinet(command, "Params");
  if (params != nullptr) return params;
  gHost.verdView->SetObjectCabinet(command, "Params", gHost.sxExtra->NewCabinet());
  return gHost.verdView->GetObjectCabinet(command, "Params");
}

void PutText(SXCabinet cabinet, const char* key, StringId id) {
  const CHostText text(id);
  gHost.sxExtra->CabinetPutText(cabinet, key, gHost.sxExtra->DuplicateText(text.get()));
}

bool Wanted(SXCabinet query, const char* key) {
  struct Search {
    const char* key;
    bool found = false;
  } search{key};
  gHost.sxExtra->EnumerateCabinet(
      query,
      [](SXCabinet, const char* entry, SXCabinetEntryType, void* data) {
        auto* s = static_cast<Search*>(data);
        s->found = std::strcmp(entry, s->key) == 0;
        return !s->found;
      },
      &search);
  return search.found;
}

void RunFailed(VerdCommand command, const char* operation, std::int32_t code) {
  if (!IsCancelError(code)) Warn({operation, "", ReasonOfHostError(code)});
  // The viewer raises what it is handed once the run returns; a viewer that
  // cannot be handed it has the warning above.
  Guarded(false, [&] {
    gHost.verdView->CommandErrorProc(command)(command, code);
    return true;
  });
}

}  // namespace vidadi::command_parts
