#pragma once
// Edit > Paste with text on the clipboard (and no comment copied) makes a
// text box of it in the middle of what the page view shows.

#include <string_view>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The part of the page that the page view shows, in page space: the view's
/// aperture met with the page's crop box.
FixedRect VisiblePageArea(VXPageView pageView, std::int32_t page);
/// A box of `width` by `height` centred on the middle of `area`.
FixedRect BoxCentredIn(const FixedRect& area, double width, double height);

/// Whether the page view's document takes a text box: it may be commented
/// and it is no dynamic form.
bool CanPasteTextAsFreeText(VXPageView pageView);
/// Makes a 100 by 100 FreeText holding `text` centred in the visible part of
/// the page view's current page, as one undo step. Null when the document
/// refuses it; host errors pass on.
CPDAnnot* PasteTextAsFreeText(VXPageView pageView, std::string_view text);

/// Hands the host the paste procedure, and takes it back at unload.
void InstallClipboardTextPaste();
void RemoveClipboardTextPaste();

}  // namespace vidadi
