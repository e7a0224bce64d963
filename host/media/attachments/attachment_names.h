#pragma once
// The names under which embedded files are offered for saving. A name comes
// from the document, so it may say anything; only its last part, made a
// plain file name, is ever proposed, and the user picks the folder.

#include <string>

namespace verdant::attachments {

/// A plain file name for a name from a document: the part after the last
/// "/" or "\", without drive letters, control characters, reserved
/// characters or trailing dots and blanks; "." and ".." and device names
/// (CON, NUL, COM1, ...) are made harmless. Never empty: "attachment" when
/// nothing is left.
std::string SafeFileName(const std::string& fromDocument);

}  // namespace verdant::attachments
