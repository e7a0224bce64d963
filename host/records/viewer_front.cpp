/*
 * Holds the one installed front as a bare pointer, null until set.
 */
#include "host/records/viewer_front.h"

namespace verdant {

namespace {
ViewerFront* gFront = nullptr;
}  // namespace

ViewerFront* CurrentViewerFront() { return gFront; }

void SetViewerFront(ViewerFront* front) { gFront = front; }

}  // namespace verdant
