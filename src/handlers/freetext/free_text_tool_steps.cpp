/*
 * Builds the FreeText tools at start-up and takes them down at shutdown, with one static
 * FreeTextFamily as the shared state. InitFreeTextTools makes each tool before the buttons and the
 * handler that point to it, and installs the paste hook last. TermFreeTextState takes back that
 * hook, while TermFreeTextTools destroys the objects.
 */
#include "handlers/freetext/free_text_tool_steps.h"

#include <memory>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "handlers/freetext/clipboard_text_box.h"
#include "handlers/freetext/free_text_tool_buttons.h"
#include "handlers/freetext/vx_annot_handler_mx.h"
#include "handlers/freetext/vx_free_text.h"
#include "handlers/freetext/vx_free_text_callout.h"
#include "handlers/freetext/vx_free_text_ctt.h"
#include "handlers/tools/tool_button_shelf.h"

namespace vidadi {

namespace {

// The handler holds plain pointers to the three tools, so it is declared last: members are
// destroyed in reverse order, and it goes first.
struct FreeTextFamily {
  std::unique_ptr<CVXFreeTextCallout> callout;
  std::unique_ptr<CVXFreeText> textBox;
  std::unique_ptr<CVXFreeTextCTT> typewriter;
  std::unique_ptr<CVXAnnotHandlerMX> handler;
};

FreeTextFamily& Family() {
  static FreeTextFamily family;
  return family;
}

// Only references are bound here; the atoms are first asked for in InitFreeTextTools.
CachedAtom& gCallout = pdf_names::gFreeTextCallout;
CachedAtom& gTypewriter = pdf_names::gFreeTextTypeWriter;
CachedAtom& gTypewriterOther = pdf_names::gFreeTextTypewriter;  // files spell it both ways

}  // namespace

bool InitFreeTextTools() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the text box tools", ""), [] {
    FreeTextFamily& f = Family();
    f.callout = std::make_unique<CVXFreeTextCallout>();
    AdoptToolButton(std::make_unique<CVXFreeTextCalloutAnnotToolButton>(f.callout.get()));
    f.textBox = std::make_unique<CVXFreeText>();
    AdoptToolButton(std::make_unique<CVXFreeTextAnnotToolButton>(f.textBox.get()));
    f.typewriter = std::make_unique<CVXFreeTextCTT>();
    AdoptToolButton(std::make_unique<CVXFreeTextCTTAnnotToolButton>(f.typewriter.get(), false));
    // Both typewriter buttons share one tool, but each builds its own steppers.
    AdoptToolButton(std::make_unique<CVXFreeTextCTTAnnotToolButton>(f.typewriter.get(), true));
    f.handler = std::make_unique<CVXAnnotHandlerMX>(
        pdf_names::gFreeText.Get(), IDS_FREETEXT_UINAME, CVXFreeText::kIconName,
        std::vector<CVXAnnotHandlerMX::Kind>{{pdf_names::gFreeText.Get(), f.textBox.get()},
                                             {gCallout.Get(), f.callout.get()},
                                             {gTypewriter.Get(), f.typewriter.get()},
                                             {gTypewriterOther.Get(), f.typewriter.get()}});
    // Reached only when all the tools exist. If an earlier step raises, the hook stays unset and
    // what was already made waits in Family().
    InstallClipboardTextPaste();
    return true;
  });
}

bool TermFreeTextState() {
  // At shutdown the log is the one place left to say it; the paste hook goes with the plug-in.
  return Guarded(false, WarnOnError("remove the paste of text boxes", ""), [] {
    RemoveClipboardTextPaste();
    return true;
  });
}

// Resetting an empty pointer does nothing, so this also works after a start-up that stopped
// halfway, or when called twice.
bool TermFreeTextTools() {
  FreeTextFamily& f = Family();
  f.handler.reset();
  f.typewriter.reset();
  f.textBox.reset();
  f.callout.reset();
  return true;
}

}  // namespace vidadi
