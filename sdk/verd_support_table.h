#pragma once
// "VerdSupport": memory, table servers and selectors, numbers, paths, files
// and streams. Version 0x70000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_fixed.h"
#include "verd_table.h"

struct VerdSupportTable {
  VerdTableHeader header;

  // ==== memory ====
  /// Host memory, for buffers that cross a table. Null only for size 0.
  /// Raises kErrNoMemory when there is none.
  void* (*Allocate)(std::size_t size);
  void* (*Reallocate)(void* block, std::size_t size);
  /// Frees a block from Allocate or Reallocate, or a buffer that a host
  /// operation documents as the caller's. Null is ignored.
  void (*Free)(void* block);
  // ==== end memory ====

  // ==== tables and selectors ====
  /// True when the pointer is a table that the host serves.
  bool (*IsTablePresent)(const VerdTableHeader* table);
  /// The version a table reports, or 0xFFFFFFFF when the host cannot tell.
  std::uint32_t (*TableVersion)(const VerdTableHeader* table);
  /// Offers a table under a name. The provider (a wrapped VerdTableProvider)
  /// is asked on every import of that name.
  VerdTableServer (*NewTableServer)(SXAtom name, VerdCallback provider, void* reserved1,
                                    void* reserved2);
  /// A new selector table of a server, with `count` empty selectors.
  VerdSelectorTable* (*NewTable)(VerdTableServer server, std::uint32_t count);
  /// Fills selector 1..count of a table that NewTable made; kErrBadIndex
  /// for another number. `flags` is reserved (0).
  void (*SetTableSelector)(VerdSelectorTable* table, std::uint32_t selector, VerdCallback callback,
                           std::uint32_t flags);
  /// Replaces a numbered selector of a host table (a selector table, or a
  /// struct table whose selectors the host numbers) with a plain procedure of
  /// the same type, for the rest of the process; false when the table has no
  /// such selector. `flags` is reserved.
  bool (*ReplaceSelector)(const VerdTableHeader* table, std::uint32_t selector, VerdProc proc,
                          VerdExtension extension, std::uint32_t flags);
  /// The procedure that `self` replaced in that selector, for calling
  /// through; null when self is not a replacement there or replaced an empty
  /// selector.
  VerdProc (*CallReplaced)(const VerdTableHeader* table, std::uint32_t selector, VerdProc self);
  // ==== end tables and selectors ====

  // ==== fixed point ====
  // ==== end fixed point ====

  // ==== paths, files and streams ====
  // ==== end paths, files and streams ====

  // ==== resources ====
  /// The resource file of a bundle (its resource folder), opened on first
  /// request and kept open; a file error when the folder is missing.
  std::int16_t (*OpenBundleResourceMap)(VerdBundle bundle);
  /// The resource file that loaders of strings, icons and layouts read.
  std::int16_t (*CurrentResourceFile)();
  /// Makes an opened resource file current; kErrBadParameter for another.
  void (*UseResourceFile)(std::int16_t file);
  // ==== end resources ====
};

inline constexpr std::uint32_t kVerdSupportVersion = 0x70000;
