/*
 * Builds the drop-down menu of text edits and runs its items. A static table gives each edit its
 * title, icon, procedures and data, and FillMenu walks it once, when the menu is first asked for.
 * Items that make edits check the document's state again when chosen, then hand the work to
 * ReplaceOrInsert or to a markup tool found by name. Choosing the tool activates it and posts its
 * tip for later, and the how-to page is shown in the host's panel. Errors in an item's work are
 * reported to the user, while an enable procedure that fails leaves its item off.
 */
#include "handlers/markup/text_edits_menu.h"

#include <array>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "handlers/markup/markup_tool_steps.h"
#include "handlers/markup/text_edits.h"
#include "handlers/markup/text_edits_tool.h"
#include "handlers/markup/vx_text_markup_tool.h"
#include "string_ids.h"
#include "ui/alerts/rich_alert.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"
#include "ui/warnings/dynamic_doc_warning.h"

namespace vidadi {

namespace {

constexpr const char* kMenuName = "Vidadi:TextEditsMenu";
// Goes before an item's short name, as in "Vidadi:TextEditMenu:Replace".
constexpr const char* kItemPrefix = "Vidadi:TextEditMenu:";
// The key handed to the alert with its check box, under which the user's wish not to see the tip
// again is kept.
constexpr const char* kTipKey = "Vidadi:TextEditsNotify";
constexpr const char* kHowToPage = "Review02.html";
constexpr std::int32_t kTipKind = 450;

// Condition masks, joined bit by bit: the second asks for all that the first does, and for
// selected text too. They serve both as item data for EnableConditionsProc and in the checks made
// when an item runs.
constexpr std::uint32_t kCanComment = kNeedsDocument | kCanChangeVidadi;
constexpr std::uint32_t kCanCommentOnText = kCanComment | kTextSelected;

/// Runs an item's work; a host error is reported to the user.
template <typename Work>
void Reported(Work&& work) {
  // The host calls the items as plain procedures with no result, so an error has to end here. The
  // 0 only gives Guarded a value to answer with.
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        work();
        return 0;
      });
}

// Forms that lay out their pages as they run take no edits: each item that
// would make one asks first (WarnIfDynamicDoc tells the user).

void ChooseTool(void*) {
  Reported([] {
    if (!WarnIfDynamicDoc(nullptr)) ActivateTextEditsTool();
  });
}

void Replace(void*) {
  Reported([] {
    if (WarnIfDynamicDoc(nullptr)) return;
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    // The conditions are tested here again, so the edit does not rest on the state the menu saw
    // when it was drawn.
    if (doc == nullptr || gHost.verdView->GetSelectionType(doc) != pdf_names::gText.Get()) return;
    // The empty text makes a Caret without contents, its note left for the user to fill in.
    if (EvaluateEnableConditions(kCanCommentOnText)) ReplaceOrInsert(doc, {});
  });
}

/// A caret goes where the insertion point stands: with text selected the
/// item is Replace's.
void InsertAtCursor(void*) {
  Reported([] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr || !EvaluateEnableConditions(kCanComment)) return;
    // ReplaceOrInsert would strike out selected text, so this check is what keeps the item a pure
    // insertion.
    if (gHost.verdView->GetSelectionType(doc) == pdf_names::gText.Get()) return;
    // Asked last, so the user is warned only when an insertion would otherwise go ahead.
    if (WarnIfDynamicDoc(nullptr)) return;
    ReplaceOrInsert(doc, {});
  });
}

bool HasInsertionPoint(void*) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [] {
    // The same tests as in InsertAtCursor, but without the warning: an enable procedure runs just
    // to draw the menu and must not put up a message.
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr || gHost.verdView->GetSelectionType(doc) == pdf_names::gText.Get())
      return false;
    if (!EvaluateEnableConditions(kCanComment)) return false;
    std::int32_t page = -1;
    // Both points start equal, so a line the host leaves unfilled counts as no insertion point.
    FixedPoint top{};
    FixedPoint foot{};
    // A line of no length gives a caret no height or direction. Ends at (100, 700) and (100, 688)
    // turn the item on; two equal ends leave it off.
    return gHost.verdView->TextInsertionLine(doc, &page, &top, &foot) && !(top == foot);
  });
}

/// The markup tools' items mark the selection as their tool would.
void MarkWith(void* data) {
  // `data` is the tool name from the item table. A name that finds no tool makes the item do
  // nothing.
  Reported([&] {
    if (WarnIfDynamicDoc(nullptr)) return;
    if (auto* tool = FindTextMarkupTool(static_cast<const char*>(data)))
      tool->CreateFromFrontSelection();
  });
}

/// The markup items' data names their tool; they need selected text.
bool MarkupEnabled(void*) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [] { return EvaluateEnableConditions(kCanCommentOnText); });
}

/// The how-to page of text edits, in the panel beside the pages.
void ShowHowTo(void*) {
  Reported([] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr) return;
    // The page is set before the panel is shown, so the panel opens on it.
    gHost.verdViewUI->SetHowToPage(doc, kHowToPage);
    gHost.verdViewUI->ShowHowToPanel(doc);
  });
}

// One row of the menu. What `data` means depends on `procs`: a condition mask for
// EnableConditionsProc, a tool name for MarkWith. The two must be changed together, since the
// pointer carries no type to check.
struct EditsItem {
  const char* name;
  StringId title;
  const char* icon;
  MenuItemProcs procs;
  void* data;
};

// The order here is the order in the menu, and the first row must stay the tool, because FillMenu
// puts a separator after it. A row's name and its tool's name can differ: "DeleteSel" works
// through the "StrikeOut" tool. The const_cast only fits the literals to the void* field; MarkWith
// reads them as const again. The markup rows have their own enable procedure because their data
// field is taken by the name.
const std::array kItems{
    EditsItem{"TextEdits",
              IDS_TEXTEDITSTOOL_MENUITEM_TITLE,
              "A_TextEditDyn_Sm_N.png",
              {.execute = &ChooseTool, .enable = &EnableConditionsProc},
              ConditionData(kCanComment)},
    EditsItem{"Replace",
              IDS_REPLACE_SHOW_LABEL_TEXT,
              "A_TextEditDyn_Sm_N.png",
              {.execute = &Replace, .enable = &EnableConditionsProc},
              ConditionData(kCanCommentOnText)},
    EditsItem{"HighlightSel",
              IDS_HIGHLIGHTSEL_SHOW_LABEL_TEXT,
              "A_HilightTextDyn_Sm_N.bundle",
              {.execute = &MarkWith, .enable = &MarkupEnabled},
              const_cast<char*>("Highlight")},
    EditsItem{"HighlightNote",
              IDS_HIGHLIGHTNOTE_SHOW_LABEL_TEXT,
              "A_TextNoteDyn_Sm_N.bundle",
              {.execute = &MarkWith, .enable = &MarkupEnabled},
              const_cast<char*>("HighlightNote")},
    EditsItem{"Caret",
              IDS_CARET_SHOW_LABEL_TEXT,
              "A_InsertTextDyn_Sm_N.bundle",
              {.execute = &InsertAtCursor, .enable = &HasInsertionPoint},
              nullptr},
    EditsItem{"UnderlineSel",
              IDS_UNDERLINESEL_SHOW_LABEL_TEXT,
              "A_UnderlineDyn_Sm_N.bundle",
              {.execute = &MarkWith, .enable = &MarkupEnabled},
              const_cast<char*>("Underline")},
    EditsItem{"DeleteSel",
              IDS_DELETESEL_SHOW_LABEL_TEXT,
              "A_DeleteTextDyn_Sm_N.bundle",
              {.execute = &MarkWith, .enable = &MarkupEnabled},
              const_cast<char*>("StrikeOut")},
};

void FillMenu(VerdMenu menu) {
  // Must loop by reference: the test for the first row compares addresses, which a copy would
  // never match.
  for (const EditsItem& item : kItems) {
    const std::string name = std::string(kItemPrefix) + item.name;
    AddMenuItemWithShortcut(menu, name.c_str(), static_cast<std::int32_t>(item.title), item.procs,
                            nullptr, {}, GetCachedIcon(item.icon), kVerdMenuEnd, item.data);
    // The tool comes first, set apart from the edits it makes.
    if (&item == &kItems.front()) AddMenuSeparator(menu, kVerdMenuEnd);
  }
  // Help comes last, set apart twice.
  AddMenuSeparator(menu, kVerdMenuEnd);
  AddMenuSeparator(menu, kVerdMenuEnd);
  const std::string howTo = std::string(kItemPrefix) + "HowToTextEdits";
  // Needs an open document and nothing more, so help stays available where comments cannot be
  // made.
  AddMenuItemWithShortcut(menu, howTo.c_str(), static_cast<std::int32_t>(IDS_HOWTO_EDITTEXT_TITLE),
                          {.execute = &ShowHowTo, .enable = &EnableConditionsProc}, nullptr, {},
                          nullptr, kVerdMenuEnd, ConditionData(kNeedsDocument));
}

// Runs as a deferred call from the host, outside the guard of whatever chose the tool, and so
// carries its own.
void ShowTip(void*) {
  Guarded(false, ReportToUser, [] {
    // Static, because the description takes a pointer to the entries, not the entries themselves.
    // The first entry is an introduction without icon or header; the other three show one edit
    // each.
    static const std::array<RichAlertEntry, 4> kEntries{
        RichAlertEntry{.textId = IDS_TEXT_EDITS_TIP_B1},
        RichAlertEntry{.iconName = "C_InsertText-Edits.png",
                       .headerId = IDS_TEXT_EDITS_TIP_HI1,
                       .textId = IDS_TEXT_EDITS_TIP_BI1},
        RichAlertEntry{.iconName = "C_DeleteText-Edits.png",
                       .headerId = IDS_TEXT_EDITS_TIP_HI2,
                       .textId = IDS_TEXT_EDITS_TIP_BI2},
        RichAlertEntry{.iconName = "C_ReplaceText-Edits.png",
                       .headerId = IDS_TEXT_EDITS_TIP_HI3,
                       .textId = IDS_TEXT_EDITS_TIP_BI3},
    };
    RichAlertDesc desc{.kind = kTipKind,
                       .titleId = IDS_TEXT_EDITS_TIP_TITLE,
                       .entries = kEntries.data(),
                       .entryCount = static_cast<std::int32_t>(kEntries.size()),
                       .button1Id = kUseDefaultLabel,
                       .checkBoxLabelId = IDS_DONT_SHOW_AGAIN,
                       .dontShowAgainKey = kTipKey};
    RunFancyAlertDialog(desc);
    return true;
  });
}

}  // namespace

VerdMenu GetTextEditsMenu() {
  // Later calls answer the same handle, so the menu is filled once and items are not added twice.
  static VerdMenu menu = nullptr;
  if (menu == nullptr) {
    menu = gHost.verdView->NewMenu("TextEditsMenu", kMenuName, gHost.extension);
    FillMenu(menu);
  }
  return menu;
}

void ShowTextEditsHowToIfShown() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  // A closed panel is left closed; only the page of an open one changes.
  if (doc != nullptr && gHost.verdViewUI->IsHowToPanelShown(doc))
    gHost.verdViewUI->SetHowToPage(doc, kHowToPage);
}

void ActivateTextEditsTool() {
  CVXTextEditsTool* tool = TextEditsTool();
  // Without the tool there is nothing to activate, and no tip is shown either.
  if (tool == nullptr) return;
  tool->ActivateTool(ToolChoice::kThisTool, ToolKeep::kKept);
  // After the click that chose it has finished.
  gHost.verdViewUI->PostDeferredCall(&ShowTip, nullptr);
}

}  // namespace vidadi
