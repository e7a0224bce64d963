#pragma once
// Texts that describe a comment to assistive technology, shared by the
// subtypes' handlers. The comment's summary (thread place, author, date,
// text) is the shared handler's own detail text.

namespace vidadi {

class CHostText;
class CPDAnnot;

/// "Open pop-up note" or "Close pop-up note", as the comment's pop-up stands.
void GetPopupActionText(CPDAnnot& annot, CHostText& text);

}  // namespace vidadi
