/*
 * Creates and destroys the text-markup family from constant tables, one member per call, along
 * with the caret handler, the text edits tool and the selection menu. A type string picks the
 * rows, and a table without a matching row adds nothing. Handlers and buttons are handed over to
 * other owners, while the tools stay here in static slots that the lookup functions read. Buttons
 * receive a plain pointer to their tool, so the tool has to be made first.
 */
#include "handlers/markup/markup_tool_steps.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "handlers/markup/markup_tool_buttons.h"
#include "handlers/markup/selection_menu.h"
#include "handlers/markup/text_edits_tool.h"
#include "handlers/markup/vx_caret.h"
#include "handlers/markup/vx_text_markup_handler.h"
#include "handlers/markup/vx_text_markup_tool.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

namespace {

// The family, in start-up order. The Squiggly tool keeps no tool after one
// use by default and has no button.
const std::array kTools{
    MarkupToolTraits{"Squiggly", "Squiggly", MarkupPopup::kUntouched, false, std::nullopt},
    MarkupToolTraits{"Highlight", "Highlight", MarkupPopup::kAsStored, true, std::nullopt},
    MarkupToolTraits{"HighlightNote", "Highlight", MarkupPopup::kOpen, true,
                     IDS_COMMENT_ON_TEXT_UINAME},
    MarkupToolTraits{"Underline", "Underline", MarkupPopup::kAsStored, true, std::nullopt},
    MarkupToolTraits{"StrikeOut", "StrikeOut", MarkupPopup::kAsStored, true, std::nullopt},
};

struct ButtonRow {
  const char* toolType;
  MarkupButtonFace face;
};

// HighlightNote has no row here and none in kHandlers, so its set-up makes just a tool; its
// comments are of subtype Highlight.
const std::array kButtons{
    ButtonRow{"Highlight",
              {"Highlight", IDS_HIGHLIGHT_TOOL, "A_HighlightTextTool_Lg_N.png",
               IDS_HIGHLIGHT_SHOW_LABEL_TEXT}},
    ButtonRow{"Underline",
              {"Underline", IDS_UNDERLINE_TOOL, "A_UnderlineTextTool_Lg_N.png",
               IDS_UNDERLINE_SHOW_LABEL_TEXT}},
    ButtonRow{"StrikeOut",
              {"StrikeOut", IDS_STRIKEOUT_TOOL, "A_StrikethruTextTool_Lg_N.png",
               IDS_STRIKEOUT_SHOW_LABEL_TEXT}},
};

const std::array kHandlers{
    MarkupHandlerTraits{"Highlight", IDS_HIGHLIGHT_UINAME, "A_HilightTextDyn_Lg_N.bundle",
                        IDS_ACCESS_LABEL_HIGHLIGHT},
    MarkupHandlerTraits{"Underline", IDS_UNDERLINE_UINAME, "A_UnderlineDyn_Lg_N.bundle",
                        IDS_ACCESS_LABEL_UNDERLINE},
    MarkupHandlerTraits{"StrikeOut", IDS_STRIKEOUT_UINAME, "A_DeleteTextDyn_Lg_N.bundle",
                        IDS_ACCESS_LABEL_STRIKEOUT},
    MarkupHandlerTraits{"Squiggly", IDS_SQUIGGLY_UINAME, "A_ULSquigglyDyn_Lg_N.bundle",
                        IDS_ACCESS_LABEL_SQUIGGLY},
};

// Slot i belongs to kTools[i], and the array takes its size from that table, so a new row brings
// its own slot. A slot is null until its member is set up and again after it is destroyed.
std::array<std::unique_ptr<CVXTextMarkupTool>, kTools.size()>& Tools() {
  static std::array<std::unique_ptr<CVXTextMarkupTool>, kTools.size()> tools;
  return tools;
}

std::unique_ptr<CVXTextEditsTool>& EditsTool() {
  static std::unique_ptr<CVXTextEditsTool> tool;
  return tool;
}

// Compares the characters, since equal literals need not share an address.
bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

// Null comes back both for an unknown type and for a member whose slot is empty; the selection
// menu leaves out an item on null.
CVXTextMarkupTool* FindTextMarkupTool(const char* type) {
  for (std::size_t i = 0; i < kTools.size(); ++i)
    if (Is(kTools[i].toolType, type)) return Tools()[i].get();
  return nullptr;
}

CVXTextEditsTool* TextEditsTool() { return EditsTool().get(); }

bool InitTextMarkupMember(const char* type) {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the text markup tools", type), [type] {
    // The viewer's manager owns the handlers from here on.
    for (const MarkupHandlerTraits& traits : kHandlers)
      if (Is(traits.subtype, type))
        AdoptViewerAnnotHandler(std::make_unique<CVXTextMarkupHandler>(traits));
    // This has to precede the button loop, which looks the tool up in its slot. Highlight gets a
    // handler, a tool and a button; Squiggly gets a handler and a tool.
    for (std::size_t i = 0; i < kTools.size(); ++i)
      if (Is(kTools[i].toolType, type)) Tools()[i] = std::make_unique<CVXTextMarkupTool>(kTools[i]);
    for (const ButtonRow& row : kButtons)
      if (Is(row.toolType, type))
        AdoptToolButton(
            std::make_unique<CVXMarkupToolButton>(FindTextMarkupTool(row.toolType), row.face));
    return true;
  });
}

// An unknown type, or one never set up, is no failure: resetting an empty slot does nothing.
bool DestroyTextMarkupMember(const char* type) {
  for (std::size_t i = 0; i < kTools.size(); ++i)
    if (Is(kTools[i].toolType, type)) Tools()[i].reset();
  return true;
}

bool InitCaretHandler() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the caret comments", ""), [] {
    AdoptViewerAnnotHandler(std::make_unique<CVXCaret>());
    return true;
  });
}

bool InitTextEditsTool() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the text edits tool", ""), [] {
    // The static slot owns the tool and the button gets a plain pointer to it, hence the tool
    // first.
    EditsTool() = std::make_unique<CVXTextEditsTool>();
    AdoptToolButton(std::make_unique<CVXTextEditsToolButton>(EditsTool().get()));
    return true;
  });
}

bool DestroyTextEditsTool() {
  EditsTool().reset();
  return true;
}

bool InitSelectionMenu() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the menu of the selected text", ""), [] {
    InstallSelectionMenu();
    return true;
  });
}

}  // namespace vidadi
