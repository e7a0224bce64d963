#pragma once
// Dialog layouts: the declarative files a resource folder keeps under
// dialogs/<number>.json. A layout gives the dialog's title and size and its
// items, each with a kind, a rectangle in its parent, an optional number
// (OK 1, Cancel 2; others are numbered from 100 in file order), an optional
// four-character code, a text (a string key when it starts with "IDS_"),
// entries for lists, and items nested in groups:
//
//   {"title": "IDS_...", "size": [w, h], "items": [
//     {"kind": "check", "code": "side", "rect": [x, y, w, h], "text": "IDS_..."},
//     {"kind": "group", "code": "root", "rect": [...], "items": [...]}]}
//
// Kinds: text, button, check, edit (with "secret": typed characters are
// not shown), popup, editpopup, list (with "multiple"),
// group (a frame when it has a text), picture (verd_zdm_icon_suite.h), field
// (an edit that notifies when the user leaves it or presses Enter), slider,
// radio, tree (a list of two levels, verd_toolkit_suites.h).

#include <filesystem>
#include <memory>

#include "host/widgets/toolkit_dialog.h"

class QWidget;

namespace verdant::widgets {

/// The layout file of a number in a resource folder.
std::filesystem::path DialogLayoutFile(const std::filesystem::path& folder, std::int32_t resource);

/// A hidden dialog built from layout `resource` of the current resource
/// file. Raises kErrGeneral naming the file and the fault for a missing or
/// malformed layout, or a string key without a text.
std::unique_ptr<ToolkitDialog> LoadDialog(std::int32_t resource, std::int32_t style,
                                          QWidget* parent);

}  // namespace verdant::widgets
