#pragma once
// A document's comments to an FDF file and back, for the host's own
// commands (the window's menu items and the document's script methods).
// Both raise a host error that names the file.

#include <functional>
#include <string>

#include "pdmodel_table.h"

namespace verdant::fdf {

/// Writes every comment of the document, with its pop-up, to an FDF file
/// that names the document (/F, /ID); the file is replaced only once the
/// new one is whole. Answers the number of comments written, pop-ups not
/// counted.
int ExportCommentsToFile(PDDoc doc, const std::string& path);

/// Adds the comments of an FDF file to the document as one undoable step.
/// A damaged file changes nothing.
PDImportResult ImportCommentsFromFile(PDDoc doc, const std::string& path);
/// The same, telling `before` and `after` the open FDF document around the
/// import (where an FDF's own scripts run); `after` only when it succeeded.
PDImportResult ImportCommentsFromFile(PDDoc doc, const std::string& path,
                                      const std::function<void(ZilDoc)>& before,
                                      const std::function<void(ZilDoc)>& after);

}  // namespace verdant::fdf
