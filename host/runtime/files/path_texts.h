#pragma once
// Paths and host texts: path specs given as texts, and paths and names
// written into texts. A path is UTF-8 bytes; a text is Unicode, so a path
// whose bytes are no UTF-8 has no exact text and is refused, never mangled.

#include <cstdint>
#include <string>
#include <string_view>

#include "verd_types.h"

namespace verdant {

/// The UTF-8 bytes of a text that names a path or a name; raises
/// kErrBadParameter naming `what` for no text, an empty text, a 0 character
/// or a character that UTF-8 cannot carry (an unpaired surrogate).
std::string PathTextOf(SXText text, std::string_view what);

/// The VerdSupport operations (see verd_support_table.h).
std::int32_t PathToText(SXFileSys fileSys, SXPath path, SXText out);
std::int32_t PathToDIPathText(SXFileSys fileSys, SXPath path, SXPath relativeTo, SXText out);
std::int32_t PathNameText(SXFileSys fileSys, SXPath path, SXText out);

/// The VerdView operation (see verd_view_table.h).
std::int32_t FileDisplayName(SXFileSys fileSys, SXPath path, SXText outText, char** outBytes);

}  // namespace verdant
