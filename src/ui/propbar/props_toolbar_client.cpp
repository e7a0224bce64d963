#include "ui/propbar/props_toolbar_client.h"

#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "selection/selected_vidadi.h"
#include "ui/propbar/props_kinds.h"
#include "ui/propbar/props_toolbar.h"

namespace vidadi {

namespace {

/// Whether a comment's text is being typed in the document.
bool TextBeingTyped(VXDoc doc) {
  return doc != nullptr && gHost.textServices->ActiveEditOfDoc != nullptr &&
         gHost.textServices->ActiveEditOfDoc(doc) != nullptr;
}

void* CreateToolbar(void*, VXDoc doc, VXView content) {
  // A host callback: null is the host's answer for no toolbar.
  return Guarded<void*>(nullptr, WarnOnError("make the properties toolbar", ""),
                        [&]() -> void* { return new CVidadiPropsToolbar(doc, content); });
}

void DestroyToolbar(void*, void* toolbar) {
  // Teardown must not raise into the host; the toolbar is gone either way.
  Guarded(0, WarnOnError("remove the properties toolbar", ""), [&] {
    delete static_cast<CVidadiPropsToolbar*>(toolbar);
    return 0;
  });
}

/// Chooses the page for the document's selection or the active tool.
void UpdatePropsUI(VXDoc doc, VXView content, CVidadiPropsToolbar* toolbar) {
  AnnotList selected;
  if (doc != nullptr) CollectSelectedVidadi(doc, selected, false);
  PropsKind kind = kPropsNone;
  if (TextBeingTyped(doc)) {
    kind = kPropsTextEditing;
  } else if (!selected.empty()) {
    kind = PropsKindOfSelection(selected, nullptr);
  } else if (VerdToolRecord* tool = gHost.verdView->GetActiveTool()) {
    kind = PropsKindOfTool(tool, nullptr);
  }
  const PropsPermissions flags = PropsKindFlags(kind, doc, selected);
  gHost.verdViewUI->SetPropsToolbarTitle(content, UiText(PropsKindTitle(kind)).c_str());
  if (toolbar != nullptr) toolbar->ShowPage(content, doc, selected, kind, flags.changeable);
}

void Update(void*, VXDoc doc, VXView content, void* toolbar) {
  Guarded(
      0, [](std::int32_t code) { gHost.verdViewUI->ReportErrorCode(code); },
      [&] {
        UpdatePropsUI(doc, content, static_cast<CVidadiPropsToolbar*>(toolbar));
        return 0;
      });
}

std::uint32_t Visibility(void*, VXDoc doc) {
  // A host callback: the toolbar shows when it cannot be asked.
  return Guarded<std::uint32_t>(
      kVerdPropsToolbarShown, WarnOnError("ask whether the properties toolbar shows", ""), [&] {
        if (doc == nullptr) return kVerdPropsToolbarShown;
        if (TextBeingTyped(doc))
          return kVerdPropsToolbarShown | kVerdPropsToolbarHasTarget | kVerdPropsToolbarRichText;
        const bool target =
            CountSelectedVidadi(doc) > 0 || gHost.verdView->GetActiveTool() != nullptr;
        return kVerdPropsToolbarShown | (target ? kVerdPropsToolbarHasTarget : 0u);
      });
}

const VerdPropsToolbarClient kClient = {
    .size = sizeof(VerdPropsToolbarClient),
    .clientData = nullptr,
    .CreateToolbar = &CreateToolbar,
    .DestroyToolbar = &DestroyToolbar,
    .Update = &Update,
    .Visibility = &Visibility,
};

bool gRegistered = false;

}  // namespace

bool RegisterToolbarVisibility() {
  if (gHost.verdViewUI->RegisterPropsToolbarClient == nullptr) return true;
  gHost.verdViewUI->RegisterPropsToolbarClient(&kClient);
  gRegistered = true;
  return true;
}

bool UnregisterToolbarVisibility() {
  // Withdrawn first: the toolbars go while what they use is still here.
  if (gRegistered) gHost.verdViewUI->UnregisterPropsToolbarClient(&kClient);
  gRegistered = false;
  return true;
}

}  // namespace vidadi
