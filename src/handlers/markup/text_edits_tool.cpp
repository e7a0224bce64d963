/*
 * Turns clicks and key presses on a page into text selections and edit comments. A click sets the
 * selection or insertion point; a key then strikes out, inserts or replaces there through the
 * functions of text_edits. The tool remembers the Caret its last typing made and where the
 * insertion point stood, so that a run of keys fills one Caret instead of making one for each
 * character. Leaving the tool forgets that state. The button attaches the edits menu and chooses
 * the tool when pressed.
 */
#include "handlers/markup/text_edits_tool.h"

#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/markup/text_edits.h"
#include "handlers/markup/text_edits_menu.h"
#include "model/pd_annot.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/viewer_documents.h"
#include "ui/warnings/dynamic_doc_warning.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

constexpr std::uint16_t kBackspace = 0x08;
constexpr std::uint16_t kReturn = 0x0D;
constexpr std::uint16_t kEscape = 0x1B;
constexpr std::uint16_t kDelete = 0x7F;
// Codes below this are control keys; of those, only Return, Backspace and Delete's neighbour on
// the erase path are handled by the tool.
constexpr std::uint16_t kFirstTyped = 0x20;
constexpr std::uint32_t kCommentChangesAllowed = 0x8;

// Bounds of the UTF-16 surrogates: first halves run from 0xD800 to 0xDBFF, second halves from
// 0xDC00 to 0xDFFF, the last bound being exclusive.
constexpr char32_t kFirstHigh = 0xD800;
constexpr char32_t kFirstLow = 0xDC00;
constexpr char32_t kPastLow = 0xE000;

/// A character as UTF-8.
std::string Utf8Of(char32_t unit) {
  // Each byte after the first carries six bits under the mark 0x80, and the first byte's mark
  // gives the length. 0xE9 becomes C3 A9, and 0x1F600 becomes F0 9F 98 80.
  std::string out;
  if (unit >= 0x10000) {
    out.push_back(static_cast<char>(0xF0 | (unit >> 18)));
    out.push_back(static_cast<char>(0x80 | ((unit >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  } else if (unit < 0x80) {
    out.push_back(static_cast<char>(unit));
  } else if (unit < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
    out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  }
  return out;
}

}  // namespace

CVXTextEditsTool::CVXTextEditsTool() { CVXTool::Register(); }

bool CVXTextEditsTool::AdjustCursor(VXPageView pageView, double x, double y) {
  // The host has the first say; once it has set a cursor, this one is not put over it.
  if (HostAdjustCursor(pageView, x, y)) return false;
  if (const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorTextMarkup))
    gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXTextEditsTool::DoClick(const PagePointer& press) {
  const bool extend = (press.modifiers & kVerdModifierShift) != 0;
  // Where no text selection can start, the click drops the old one, so a later key does not edit
  // text the user has clicked away from.
  if (!gHost.verdView->StartTextSelectionAt(press.pageView, press.device.x, press.device.y,
                                            press.clicks, extend))
    gHost.verdView->ClearTextSelection(gHost.verdView->DocOfPageView(press.pageView));
  return true;
}

bool CVXTextEditsTool::DoKeyDown(std::uint16_t code, std::int16_t flags) {
  // A key callback answers; false hands the key back to the host. The user typed, so the user hears
  // a failure.
  return Guarded(false, TellUserOnError("make a text edit from the keyboard", ""), [&] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr || code == kEscape || !EvaluateEnableConditions(kCommentChangesAllowed))
      return false;
    // Read before the shortcut test below, which would otherwise hand Ctrl or Alt with Backspace
    // back to the host.
    const bool word = (flags & (kVerdModifierAlt | kVerdModifierControl)) != 0;
    if (code == kBackspace || code == kDelete) {
      // The key still counts as used once the warning was shown, so the host does not act on it as
      // well.
      if (WarnIfDynamicDoc(nullptr)) return true;
      StrikeOutForKey(doc, code == kDelete, word);
      return true;
    }
    // Shortcuts are the window's.
    if ((flags & (kVerdModifierControl | kVerdModifierAlt | kVerdModifierMeta)) != 0) return false;
    if (code != kReturn && code < kFirstTyped) return false;
    // A character beyond 16 bits comes as two keys: the first waits.
    if (code >= kFirstHigh && code < kFirstLow) {
      // The key is taken but nothing is typed yet; the next key completes the character.
      pendingHigh_ = code;
      return true;
    }
    char32_t character = code;
    if (code >= kFirstLow && code < kPastLow) {
      if (pendingHigh_ == 0) return true;  // half a character types nothing
      // Ten bits come from each half: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      character = 0x10000 + ((pendingHigh_ - kFirstHigh) << 10) + (code - kFirstLow);
    }
    // Also drops a first half that was followed by an ordinary character.
    pendingHigh_ = 0;
    if (WarnIfDynamicDoc(nullptr)) return true;
    const std::string typed = code == kReturn ? std::string("\n") : Utf8Of(character);
    std::int32_t page = -1;
    FixedPoint top;
    const bool atPoint = gHost.verdView->TextInsertionLine(doc, &page, &top, nullptr);
    // Both the page and the point must be unchanged, so moving the insertion point starts a new
    // Caret. Typing "cat" makes a Caret with "c", then adds "a" and "t". AppendToCaret answers
    // false for a deleted Caret, and the code below makes another.
    if (atPoint && page == typedPage_ && top == typedAt_ && AppendToCaret(typedCaret_, typed))
      return true;
    CPDAnnot* caret = ReplaceOrInsert(doc, typed);
    typedCaret_ = caret != nullptr ? caret->GetAnnotHandle() : nullptr;
    // Cleared before the new place is read, so the place of an earlier Caret is not kept when none
    // was made.
    typedPage_ = -1;
    if (caret != nullptr) gHost.verdView->TextInsertionLine(doc, &typedPage_, &typedAt_, nullptr);
    return true;
  });
}

void CVXTextEditsTool::Deactivate() {
  CVXAnnotTool::Deactivate();
  // Reset ahead of the host calls, so the typing state is gone even if clearing the selection
  // fails.
  typedCaret_ = nullptr;
  typedPage_ = -1;
  pendingHigh_ = 0;
  // Leaving the tool must not fail; a selection left over goes with the next click.
  Guarded(false, WarnOnError("clear the text selection on leaving the text edits tool", ""), [] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    // Only an insertion point is cleared; the three nulls ask whether there is one without wanting
    // its place.
    if (doc != nullptr && gHost.verdView->TextInsertionLine(doc, nullptr, nullptr, nullptr))
      gHost.verdView->ClearTextSelection(doc);
    return true;
  });
}

CVXTextEditsToolButton::CVXTextEditsToolButton(CVXAnnotTool* tool) {
  // Must come first: the host button tested and used below is there only after it.
  Setup(tool);
  if (hostButton() == nullptr) return;
  gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
  gHost.verdViewUI->AttachToolButtonMenu(hostButton(), GetTextEditsMenu());
}

void CVXTextEditsToolButton::Execute() {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        // An open how-to panel turns to text edits; a closed one stays so.
        ShowTextEditsHowToIfShown();
        // The panel was turned before this question, so help changes even when the tool is then
        // refused.
        if (!WarnIfDynamicDoc(nullptr)) ActivateTextEditsTool();
        return 0;
      });
}

}  // namespace vidadi
