#pragma once
// Values that the host's path, file and stream operations pass: open modes,
// file error codes, the file information record and the special folders.
//
// Paths are POSIX paths in UTF-8. A file error raised to a plug-in is one of
// the VerdFileError codes plus kFileErrorBase.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

/// Bits of the mode of VerdSupport.OpenFile.
enum VerdFileMode : std::uint16_t {
  kFileModeRead = 1,    // read only
  kFileModeWrite = 2,   // read and write
  kFileModeCreate = 4,  // create the file when it is missing (with kFileModeWrite)
};

/// The host's file codes. Raised as code + kFileErrorBase.
enum VerdFileError : std::int32_t {
  kFileErrNone = 0,
  kFileErrIO = 1,           // the system failed to read or write
  kFileErrNotFound = 2,     // no such file or folder
  kFileErrDenied = 3,       // no permission
  kFileErrExists = 4,       // something is in the way
  kFileErrIsFolder = 5,     // a folder where a file was wanted, or the other way round
  kFileErrNoSpace = 6,      // the disk or quota is full
  kFileErrBadPath = 7,      // the path or a name in it is malformed or too long
  kFileErrNotEmpty = 8,     // the folder still holds items
  kFileErrBadPosition = 9,  // a position beyond the end of the file or negative
  kFileErrBusy = 10,        // the system has no more file handles
  kFileErrCannotOpen = 0x12,
};

/// What VerdSupport.GetFileInfo answers about an item. The caller sets size.
enum class VerdItemKind : std::uint16_t { kFile = 0, kFolder = 1, kOther = 2 };
struct VerdFileInfo {
  std::size_t size = sizeof(VerdFileInfo);
  bool exists = false;
  VerdItemKind kind = VerdItemKind::kFile;
  std::int64_t byteLength = 0;       // files only
  std::int64_t modifiedSeconds = 0;  // seconds since 1970 (UTC)
};

/// Special folders of VerdView.SpecialFolderPath: the XDG base folders of
/// the user, each with "verdant/" below it.
enum VerdFolderDomain : std::int32_t { kFolderDomainUser = 0 };
enum VerdSpecialFolder : std::int32_t {
  kFolderConfig = 0,  // XDG_CONFIG_HOME, else ~/.config
  kFolderCache = 1,   // XDG_CACHE_HOME, else ~/.cache
  kFolderData = 2,    // XDG_DATA_HOME, else ~/.local/share: stored cabinets
  kFolderState = 3,   // XDG_STATE_HOME, else ~/.local/state
};
