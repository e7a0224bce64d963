#pragma once
// Which window documents hear of which model documents' changes: the
// model's notifications, sorted by page.

#include "verd_types.h"

namespace verdant {

class ViewerDocument;

/// From now on the document hears of changes to `doc`.
void WatchDocument(PDDoc doc, ViewerDocument* document);
void ForgetDocument(PDDoc doc);

}  // namespace verdant
