/*
 * Holds one plug-in procedure with its client data and runs it to make a comment of clipboard
 * text. Setting replaces the former pair, and a null callback clears both.
 */
#include "host/comments/authoring/clipboard_text_paste.h"

#include <type_traits>

#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "verd_view_table.h"

namespace verdant::authoring {

namespace {

struct TextPaste {
  VerdCallback callback = nullptr;
  void* clientData = nullptr;
};

TextPaste& Current() {
  static TextPaste paste;
  return paste;
}

}  // namespace

void SetClipboardTextPaste(VerdCallback paste, void* clientData) {
  // Checked before the assignment, so a callback that is refused here leaves the former pair in
  // place.
  CheckedCallback(paste, "VerdView.SetClipboardTextPaste");
  Current() = TextPaste{paste, paste != nullptr ? clientData : nullptr};
}

bool HasClipboardTextPaste() { return Current().callback != nullptr; }

void PasteClipboardText(VXPageView pageView, const std::string& text) {
  const TextPaste paste = Current();  // the procedure may set another
  const auto run = CallbackAs<std::remove_pointer_t<VerdTextPasteProc>>(paste.callback);
  if (run == nullptr) RaiseError(kErrGeneral, "Pasting text: nothing takes clipboard text");
  // The text is lent for the call only: the pointer is into the caller's string.
  if (!run(pageView, text.c_str(), paste.clientData))
    RaiseError(kErrGeneral, "Pasting text: the document took no comment");
}

}  // namespace verdant::authoring
