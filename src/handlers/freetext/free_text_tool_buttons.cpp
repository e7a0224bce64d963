/*
 * Describes the FreeText tools' buttons by constant tables and places them on their toolbars. The
 * shared base answers the toolbar's questions from the table it was given, so the text box and
 * callout classes only choose a table. The typewriter button also owns the size and spacing
 * steppers and lends them its own visibility test, so button and steppers show and hide together.
 */
#include "handlers/freetext/free_text_tool_buttons.h"

#include "core/host/host_error.h"
#include "handlers/freetext/vx_free_text_tool_base.h"
#include "handlers/tools/commenting_toolbars.h"
#include "ui/menus/enable_conditions.h"

namespace vidadi {

namespace {

constexpr std::int16_t kTextLabelPriority = 300;
constexpr std::int16_t kTypewriterLabelPriority = 650;

constexpr FreeTextButtonTraits kTextBox{"FreeText",
                                        IDS_FREETEXT_TOOL,
                                        IDS_FREETEXT_SHOW_LABEL_TEXT,
                                        "A_TextBoxDyn_Lg_N.bundle",
                                        "A_TextBoxDyn_Sm_N.bundle",
                                        ToolbarKind::kDrawing,
                                        kTextLabelPriority};
constexpr FreeTextButtonTraits kCallout{
    "FreeTextCallout",          IDS_FREETEXT_CALLOUT_TOOL,  IDS_FREETEXT_CALL_OUT_SHOW_LABEL_TEXT,
    "A_CalloutDyn_Lg_N.bundle", "A_CalloutDyn_Sm_N.bundle", ToolbarKind::kDrawing,
    kTextLabelPriority};
constexpr FreeTextButtonTraits kTypewriter{
    "FreeTextTypeWriter",    IDS_FREETEXT_TYPEWRITER_TOOL, IDS_TYPEWRITER_SHOW_LABEL_TEXT,
    "A_TypeWriter_Lg_N.png", "A_TypeWriter_Sm_N.png",      ToolbarKind::kTypewriter,
    kTypewriterLabelPriority};
// Equal to kTypewriter in all but the toolbar, so both buttons carry the same name, texts and
// icons.
constexpr FreeTextButtonTraits kSecondTypewriter{
    "FreeTextTypeWriter",    IDS_FREETEXT_TYPEWRITER_TOOL, IDS_TYPEWRITER_SHOW_LABEL_TEXT,
    "A_TypeWriter_Lg_N.png", "A_TypeWriter_Sm_N.png",      ToolbarKind::kTypewriterDocked,
    kTypewriterLabelPriority};

}  // namespace

// The traits and the name must be set before Setup runs, because the overrides read them. While
// this constructor runs, virtual calls stop at this class, so an IsVisible of a derived class is
// not reached from Setup.
CVXFreeTextAnnotToolButtonBase::CVXFreeTextAnnotToolButtonBase(CVXAnnotTool* tool,
                                                               const FreeTextButtonTraits& traits)
    : traits_(traits), name_(traits.toolType) {
  Setup(tool);
}

CVXFreeTextAnnotToolButton::CVXFreeTextAnnotToolButton(CVXAnnotTool* tool)
    : CVXFreeTextAnnotToolButtonBase(tool, kTextBox) {}

CVXFreeTextCalloutAnnotToolButton::CVXFreeTextCalloutAnnotToolButton(CVXAnnotTool* tool)
    : CVXFreeTextAnnotToolButtonBase(tool, kCallout) {}

CVXFreeTextCTTAnnotToolButton::CVXFreeTextCTTAnnotToolButton(CVXFreeTextToolBase* tool,
                                                             bool secondToolbar)
    : CVXFreeTextAnnotToolButtonBase(tool, secondToolbar ? kSecondTypewriter : kTypewriter),
      secondToolbar_(secondToolbar) {
  // Without a host button or a tool there is nothing to put steppers beside; steppers() then
  // answers null.
  if (hostButton() == nullptr || tool == nullptr) return;
  // The steppers hold this button's address for StepsVisible. They are a member and so go before
  // the button's base part does, which means the address stays good for as long as they live.
  steppers_ = std::make_unique<CTypewriterSteppers>(*tool, GetOrCreateToolbar(GetToolbarName()),
                                                    &StepsVisible, this);
}

CVXFreeTextCTTAnnotToolButton::~CVXFreeTextCTTAnnotToolButton() = default;

bool CVXFreeTextCTTAnnotToolButton::IsVisible() {
  if (!CVXFreeTextAnnotToolButtonBase::IsVisible()) return false;
  // Only the second button depends on kExternalDoc; the first follows the base class alone.
  return !secondToolbar_ || EvaluateEnableConditions(kExternalDoc);
}

// Called by the host with the button that was passed as data when the steppers were made.
bool CVXFreeTextCTTAnnotToolButton::StepsVisible(void* data) {
  // A visibility procedure answers; one that cannot be told hides the steppers.
  return Guarded(false,
                 [&] { return static_cast<CVXFreeTextCTTAnnotToolButton*>(data)->IsVisible(); });
}

}  // namespace vidadi
