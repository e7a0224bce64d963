#pragma once
// Classic colon-separated file names ("Disk:Folder:Report.pdf"), which review
// code uses to name FDF files after their document, and paths in that form.

#include <optional>
#include <string>
#include <string_view>

#include "verd_types.h"

namespace vidadi {

struct TextString;

/// The parts of a colon path. A part that the text lacks is absent, which
/// differs from present and empty (":x" has the empty folder "").
struct ColonPathParts {
  std::optional<std::string> folder;     // before the last ':'
  std::string name;                      // after it, up to the extension
  std::optional<std::string> extension;  // after the name's last '.'
};

/// Splits a colon path at its last ':' and its name at the last '.'.
ColonPathParts SplitColonPath(std::string_view colonPath);

/// The colon path with its folder, name or extension replaced by those that
/// are given (null keeps the path's own). The folder and ':' are written when
/// the path has a folder or one is given; the '.' only with an extension.
std::string ComposeColonFileName(std::string_view colonPath, const char* folder, const char* name,
                                 const char* extension);

/// A "/"-separated path in the colon form: "/Disk/Folder/File" gives
/// "Disk:Folder:File", a relative "Folder/File" gives ":Folder:File".
std::string ColonFormOfDIPath(std::string_view diPath);

/// The path's text into the record as kind kTextHostScript: in the colon
/// form on a colon file system (none is here), else the "/"-separated path
/// as it is. Without a path, or when the host has no text, the record stays.
void PathToColonText(SXPath path, SXFileSys fileSys, TextString* out);

}  // namespace vidadi
