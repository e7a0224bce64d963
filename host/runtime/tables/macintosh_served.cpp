// The host's "Macintosh" table.
#include "macintosh_table.h"
// ==== includes: clipboard pictures ====
#include "clipboard_pictures.h"
// ==== end includes: clipboard pictures ====
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const MacintoshTable kOperations = {
    .header = TableHeaderFor<MacintoshTable>(),
    // ==== clipboard pictures ====
    .ClipboardPictureSize = &desktop::ClipboardPictureSize,
    .CopyClipboardPicture = &desktop::CopyClipboardPicture,
    // ==== end clipboard pictures ====
};

}  // namespace

ServedTable<MacintoshTable>& MacintoshServed() {
  static ServedTable<MacintoshTable> served{"Macintosh", kMacintoshVersion, kOperations};
  return served;
}

}  // namespace verdant
