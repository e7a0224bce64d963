#pragma once
// The undo handler: how the viewer's Edit menu undoes, redoes and names a
// plug-in's undo entry. The record is the plug-in's and static; each entry
// is the plug-in's memory, held by the host from VerdView.AddUndo until it
// calls Free. Main thread only.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

struct VerdUndoHandler {
  std::size_t size;  // sizeof(VerdUndoHandler)
  const char* name;
  bool (*CanUndo)(void* entry);
  /// False when it failed; the current host error says why and the host
  /// shows it, leaving the entry where it was.
  bool (*Undo)(void* entry, VXDoc doc);
  bool (*CanRedo)(void* entry);
  bool (*Redo)(void* entry, VXDoc doc);
  /// Writes the entry's title for the Edit menu ("Undo Comment Change"),
  /// UTF-8 with its terminator, into `buffer` of `capacity` bytes.
  void (*UndoTitle)(void* entry, char* buffer, std::size_t capacity);
  void (*RedoTitle)(void* entry, char* buffer, std::size_t capacity);
  void (*Free)(void* entry);
  /// Around every undo and redo of the document (null: nothing).
  void (*BeforeOperation)(VXDoc doc);
  void (*AfterOperation)(VXDoc doc);
};
