/*
 * Adds comment items to the host's popup menu for selected text. InstallSelectionMenu hooks in
 * FillSelectionMenu, which adds items only if the active document's selection is text. The markup
 * items carry their tool as data for MarkFrontSelection, while the Replace item carries none and
 * looks the document up when chosen.
 */
#include "handlers/markup/selection_menu.h"

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "handlers/markup/markup_tool_steps.h"
#include "handlers/markup/text_edits.h"
#include "handlers/markup/vx_text_markup_tool.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/menu_builders.h"

namespace vidadi {

namespace {

constexpr const char* kMenuName = "Select";
constexpr std::int32_t kAtTheEnd = 9999;
// Comment changes allowed, on a text selection.
constexpr std::uint32_t kCommentOnText = 0x88;

struct MarkupItem {
  const char* name;
  StringId title;
  const char* tool;
};

const std::array kItems{
    MarkupItem{"Vidadi:MakeHighlightContext", IDS_TITLE_CONVERTTOHIGHLIGHT, "Highlight"},
    MarkupItem{"Vidadi:MakeAddNoteContext", IDS_TITLE_CONVERTTOADDNOTE, "HighlightNote"},
    MarkupItem{"Vidadi:MakeUnderlineContext", IDS_TITLE_CONVERTTOUNDERLINE, "Underline"},
    MarkupItem{"Vidadi:MakeStrikeoutContext", IDS_TITLE_CONVERTTOSTRIKEOUT, "StrikeOut"},
};

bool CanCommentOnText(void*) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [] { return EvaluateEnableConditions(kCommentOnText); });
}

void MarkFrontSelection(void* data) {
  Guarded(false, ReportToUser, [&] {
    // The cast must name the very type FillSelectionMenu passed in, a CVXTextMarkupTool pointer,
    // as nothing checks a void pointer.
    static_cast<CVXTextMarkupTool*>(data)->CreateFromFrontSelection();
    return true;
  });
}

void ReplaceFrontSelection(void*) {
  Guarded(false, ReportToUser, [] {
    // The document and its selection are looked up afresh, because they may have changed since the
    // menu was filled.
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr || gHost.verdView->GetSelectionType(doc) != pdf_names::gText.Get())
      return false;
    if (!EvaluateEnableConditions(kCommentOnText)) return false;
    return ReplaceOrInsert(doc, {}) != nullptr;
  });
}

void FillSelectionMenu(SXAtom, VerdMenu menu, std::uintptr_t, void*) {
  // A menu filled before it shows must not raise; it shows the items made so far.
  Guarded(false, WarnOnError("fill the menu of the selected text", ""), [&] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr || gHost.verdView->GetSelectionType(doc) != pdf_names::gText.Get())
      return false;
    // A tool that is not set up drops its item; the rest are added in table order.
    for (const MarkupItem& item : kItems)
      if (CVXTextMarkupTool* tool = FindTextMarkupTool(item.tool))
        AddMenuItem(menu, item.name, static_cast<std::int32_t>(item.title),
                    MenuItemProcs{&MarkFrontSelection, &CanCommentOnText}, nullptr, kAtTheEnd,
                    tool);
    AddMenuSeparator(menu, kAtTheEnd);
    AddMenuItem(
        menu, "Vidadi:MakeReplaceContext", static_cast<std::int32_t>(IDS_TITLE_CONVERTTOREPLACE),
        MenuItemProcs{&ReplaceFrontSelection, &CanCommentOnText}, nullptr, kAtTheEnd, nullptr);
    return true;
  });
}

}  // namespace

void InstallSelectionMenu() {
  // A function static is initialised once, so repeated calls reuse one wrapped callback.
  static const VerdCallback hook =
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&FillSelectionMenu));
  static bool installed = false;
  // The flag is set only after the hook is added, so a call that throws leaves the next one free
  // to try again, while a call after a success cannot double the items.
  if (installed) return;
  gHost.verdView->AddPopupMenuHook(kMenuName, hook, nullptr);
  installed = true;
}

}  // namespace vidadi
