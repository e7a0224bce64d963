#pragma once
// The host's cursors by number (verd_cursors.h) as Qt cursors, and where a
// cursor set through the tables shows: the page view under the pointer.

#include <QCursor>

#include <functional>

#include "verd_annot_handler_record.h"

namespace verdant {

/// The cursor of a number, or null for a number the host does not know.
/// Handles live as long as the program.
VerdCursor HostCursor(std::int32_t id);
/// The Qt cursor of a handle; kErrBadParameter for one HostCursor did not give.
const QCursor& QtCursorOf(VerdCursor cursor);

/// The page view under the pointer installs where cursors go; null: nowhere.
using CursorTarget = std::function<void(const QCursor&)>;
void SetCursorTarget(const void* owner, CursorTarget target);
/// Removes the target when `owner` installed it.
void DropCursorTarget(const void* owner);

/// Shows a cursor at the target and remembers it as the current one.
void ShowHostCursor(VerdCursor cursor);
/// The cursor shown last through the tables (the pointer at first).
VerdCursor CurrentHostCursor();

}  // namespace verdant
