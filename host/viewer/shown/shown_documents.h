#pragma once
// Which model documents are shown in a window. Windows enter their
// documents here as they open them and take them out as they close them;
// a batch run opens no window, so nothing is ever shown there.

#include "verd_types.h"

namespace verdant::shown_documents {

/// Notes that `viewerDoc` shows `doc`; a second note replaces the first.
void Enter(PDDoc doc, VXDoc viewerDoc);
/// Forgets the document; one that was not entered is ignored.
void Remove(PDDoc doc);
/// The viewer document that shows `doc`, or null.
VXDoc DocOfPDDoc(PDDoc doc);

}  // namespace verdant::shown_documents
