/*
 * Pairs of create and destroy steps for the comment tools, tied together by a label instead of by
 * kept pointers. A create step passes its maker to Labelled, which sets the label on the button
 * shelf and the handler shelf while the maker runs. The matching destroy step gives the same label
 * to DestroyLabelled, which clears both shelves of what bears it. Text markup tools go through
 * MarkupMember and DestroyMarkupMember, which also pass a type name. Some destroy steps add a call
 * for a tool object that the shelves do not cover.
 */
#include "plugin/tool_steps.h"

#include <string_view>

#include "features/redaction/redaction_steps.h"
#include "features/stamps/tools/stamp_tool_steps.h"
#include "handlers/attach/attach_tool_steps.h"
#include "handlers/freetext/free_text_tool_steps.h"
#include "handlers/ink/ink_tool_steps.h"
#include "handlers/markup/markup_tool_steps.h"
#include "handlers/note/note_tool_steps.h"
#include "handlers/polys/poly_tool_steps.h"
#include "handlers/shapes/shape_tool_steps.h"
#include "handlers/sound/sound_tool_steps.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi::steps {

namespace {

/// Runs a maker with the shelves labelling what it hands over.
template <typename Make>
bool Labelled(std::string_view label, Make make) {
  // Both labels must be in place before make runs, since the maker itself is not told which step
  // it works for.
  SetToolButtonLabel(label);
  SetViewerAnnotHandlerLabel(label);
  const bool made = make();
  // The labels are reset also when make answers false. Left set, they would mark objects handed
  // over later as this step's, and its destroy step would take those too.
  SetToolButtonLabel({});
  SetViewerAnnotHandlerLabel({});
  return made;
}

/// Destroys what was made under the label: the buttons, then the handlers.
bool DestroyLabelled(std::string_view label) {
  DestroyToolButtonsLabelled(label);
  DestroyViewerAnnotHandlersLabelled(label);
  return true;
}

// The labels: the names of the init steps.
constexpr std::string_view kNote = "CreateNoteHandler";
// Create and destroy steps use the same constant, so the two cannot drift apart. The views point
// at string literals, which stay valid while the plug-in is loaded.
constexpr std::string_view kTextEdits = "CreateTextEditsToolButton";
constexpr std::string_view kStamp = "CreateStampHandler";
constexpr std::string_view kSquiggly = "CreateSquigglyHandler";
constexpr std::string_view kHighlight = "CreateHighlightHandler";
constexpr std::string_view kHighlightNote = "CreateHighlightNoteHandler";
constexpr std::string_view kCaret = "CreateCaretHandler";
constexpr std::string_view kUnderline = "CreateUnderlineHandler";
constexpr std::string_view kStrikeOut = "CreateStrikeOutHandler";
constexpr std::string_view kRedact = "CreateRedactHandler";
constexpr std::string_view kAttach = "CreateAttachHandler";
constexpr std::string_view kSound = "CreateSoundHandler";
constexpr std::string_view kFreeText = "CreateFreeTextHandlers";
constexpr std::string_view kCloud = "CreatePolygonCloudHandler";
constexpr std::string_view kArrow = "CreateLineArrowHandler";
// Labels must differ from one another: if this one equalled kArrow, DestroyLineHandler would also
// take the arrow tool's buttons and handlers.
constexpr std::string_view kLine = "CreateLineHandler";
constexpr std::string_view kSquare = "CreateSquareHandler";
constexpr std::string_view kCircle = "CreateCircleHandler";
constexpr std::string_view kPolyLine = "CreatePolyLineHandler";
constexpr std::string_view kPolygon = "CreatePolygonHandler";
constexpr std::string_view kInk = "CreateInkHandler";
constexpr std::string_view kClipboardStamp = "CreateStampFromClipboardTool";

// Labelled calls its maker without arguments, so the lambda carries the type along.
// CreateSquigglyHandler, for example, sets the label "CreateSquigglyHandler" and then runs
// InitTextMarkupMember("Squiggly").
bool MarkupMember(std::string_view label, const char* type) {
  return Labelled(label, [type] { return InitTextMarkupMember(type); });
}

// Label and type must be the pair that the create step used. The buttons and handlers go first,
// then the member itself, whose result is the answer.
bool DestroyMarkupMember(std::string_view label, const char* type) {
  DestroyLabelled(label);
  return DestroyTextMarkupMember(type);
}

}  // namespace

// The maker is passed, not called, so that it runs inside Labelled, between setting and resetting
// the labels.
bool CreateNoteHandler() { return Labelled(kNote, &InitNoteTool); }
bool CreateTextEditsToolButton() { return Labelled(kTextEdits, &InitTextEditsTool); }
bool CreateStampHandler() { return Labelled(kStamp, &InitStampTool); }
bool CreateSquigglyHandler() { return MarkupMember(kSquiggly, "Squiggly"); }
bool CreateHighlightHandler() { return MarkupMember(kHighlight, "Highlight"); }
bool CreateHighlightNoteHandler() { return MarkupMember(kHighlightNote, "HighlightNote"); }
// Caret does not go through MarkupMember, so DestroyCaretHandler has no markup member to destroy
// and needs the label only.
bool CreateCaretHandler() { return Labelled(kCaret, &InitCaretHandler); }
bool CreateUnderlineHandler() { return MarkupMember(kUnderline, "Underline"); }
bool CreateStrikeOutHandler() { return MarkupMember(kStrikeOut, "StrikeOut"); }
bool CreateRedactHandler() { return Labelled(kRedact, &CreateRedactionObjects); }
bool CreateAttachHandler() { return Labelled(kAttach, &InitAttachTool); }
bool CreateSoundHandler() { return Labelled(kSound, &InitSoundTool); }
bool CreateFreeTextHandlers() { return Labelled(kFreeText, &InitFreeTextTools); }
bool CreatePolygonCloudHandler() { return Labelled(kCloud, &InitPolygonCloudTool); }
bool CreateLineArrowHandler() { return Labelled(kArrow, &InitLineArrowTool); }
bool CreateLineHandler() { return Labelled(kLine, &InitLineTool); }
bool CreateSquareHandler() { return Labelled(kSquare, &InitSquareTool); }
bool CreateCircleHandler() { return Labelled(kCircle, &InitCircleTool); }
bool CreatePolyLineHandler() { return Labelled(kPolyLine, &InitPolyLineTool); }
bool CreatePolygonHandler() { return Labelled(kPolygon, &InitPolygonTool); }
bool CreateInkHandler() { return Labelled(kInk, &InitInkTools); }
bool CreateStampFromClipboardTool() {
  return Labelled(kClipboardStamp, &InitStampFromClipboardTool);
}

// A step that consists of DestroyLabelled alone always answers true; one that follows it with
// another call answers with that call's result.
bool DestroyNoteHandler() { return DestroyLabelled(kNote); }
bool DestroyTextEditsToolButton() {
  DestroyLabelled(kTextEdits);
  return DestroyTextEditsTool();
}
bool DestroyStampHandler() { return DestroyLabelled(kStamp); }
bool DestroyUnderlineHandler() { return DestroyMarkupMember(kUnderline, "Underline"); }
bool DestroyStrikeOutHandler() { return DestroyMarkupMember(kStrikeOut, "StrikeOut"); }
// DestroyLabelled would not do here: it removes buttons and handlers back to back, with no place
// in between for the redaction objects.
bool DestroyRedactHandler() {
  DestroyToolButtonsLabelled(kRedact);
  DestroyRedactionObjects();  // the tool, after its buttons, before the marks' handler
  return DestroyViewerAnnotHandlersLabelled(kRedact);
}
bool DestroyHighlightNoteHandler() { return DestroyMarkupMember(kHighlightNote, "HighlightNote"); }
bool DestroySquigglyHandler() { return DestroyMarkupMember(kSquiggly, "Squiggly"); }
bool DestroyHighlightHandler() { return DestroyMarkupMember(kHighlight, "Highlight"); }
bool DestroyCaretHandler() { return DestroyLabelled(kCaret); }
bool DestroyPolyLineHandler() { return DestroyLabelled(kPolyLine); }
bool DestroyPolygonHandler() { return DestroyLabelled(kPolygon); }
bool DestroyLineHandler() { return DestroyLabelled(kLine); }
bool DestroyLineArrowHandler() {
  DestroyLabelled(kArrow);
  return DestroyLineArrowTool();
}
bool DestroyCircleHandler() { return DestroyLabelled(kCircle); }
bool DestroySquareHandler() { return DestroyLabelled(kSquare); }
bool DestroyInkHandler() {
  DestroyLabelled(kInk);
  return DestroyEraseInkTool();
}
bool DestroyStampFromClipboardTool() {
  DestroyLabelled(kClipboardStamp);
  // The qualifier is needed because this step has the same name; without it the call would resolve
  // to the step itself and never return.
  return vidadi::DestroyStampFromClipboardTool();
}
bool DestroySoundHandler() { return DestroyLabelled(kSound); }
bool DestroyPolygonCloudHandler() { return DestroyLabelled(kCloud); }
bool DestroyFreeTextHandlers() {
  DestroyLabelled(kFreeText);
  return TermFreeTextTools();
}
bool DestroyAttachHandler() { return DestroyLabelled(kAttach); }

}  // namespace vidadi::steps
