#pragma once
// The file that a file specification embeds: its name as the document
// gives it and its bytes, decoded from the embedded file stream.

#include <string>

#include "verd_types.h"

namespace verdant::attachments {

struct EmbeddedFile {
  std::string name;   // UTF-8, as the document says it (unsafe as a path)
  std::string bytes;  // the file's own bytes
};

/// Reads the embedded file of a file specification ("EF" with "UF" or
/// "F"). Raises kErrBadParameter, naming the object, when the object is no
/// file specification with an embedded file or its data cannot be decoded.
EmbeddedFile ReadEmbeddedFile(ZilObj fileSpecification, const char* operation);

}  // namespace verdant::attachments
