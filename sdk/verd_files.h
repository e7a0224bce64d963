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

/// Bits of a file's flag word (VerdSupport.SetFileFlags). The host keeps
/// them for the callers; other bits are the callers' own.
enum VerdFileFlag : std::uint32_t {
  // Set for the duration of work that reads or changes a document's objects
  // in one go (copying them out of a closing document, writing edited text
  // back into an annotation); the previous flags are restored after it.
  kFileFlagObjectsInUse = 0x1000,
};

/// The host's file codes. Raised as code + kFileErrorBase. Plain integers,
/// so that kFileErrorBase + code needs no cast.
using VerdFileError = std::int32_t;
inline constexpr VerdFileError kFileErrNone = 0;
inline constexpr VerdFileError kFileErrIO = 1;        // the system failed to read or write
inline constexpr VerdFileError kFileErrNotFound = 2;  // no such file or folder
inline constexpr VerdFileError kFileErrDenied = 3;    // no permission
inline constexpr VerdFileError kFileErrExists = 4;    // something is in the way
inline constexpr VerdFileError kFileErrIsFolder =
    5;  // a folder where a file was wanted, or the other way round
inline constexpr VerdFileError kFileErrNoSpace = 6;  // the disk or quota is full
inline constexpr VerdFileError kFileErrBadPath =
    7;  // the path or a name in it is malformed or too long
inline constexpr VerdFileError kFileErrNotEmpty = 8;  // the folder still holds items
inline constexpr VerdFileError kFileErrBadPosition =
    9;  // a position beyond the end of the file or negative
inline constexpr VerdFileError kFileErrBusy = 10;  // the system has no more file handles
inline constexpr VerdFileError kFileErrCannotOpen = 0x12;

/// What VerdSupport.GetFileInfo answers about an item. The caller sets size.
enum class VerdItemKind : std::uint16_t { kFile = 0, kFolder = 1, kOther = 2 };
struct VerdFileInfo {
  std::size_t size = sizeof(VerdFileInfo);
  bool exists = false;
  VerdItemKind kind = VerdItemKind::kFile;
  std::int64_t byteLength = 0;           // files only
  std::int64_t modifiedSeconds = 0;      // seconds since 1970 (UTC)
  std::int32_t modifiedNanoseconds = 0;  // within that second, where the disk keeps them
};

/// Special folders of VerdView.SpecialFolderPath: the XDG base folders of
/// the user, each with "verdant/" below it.
enum VerdFolderDomain : std::int32_t {
  kFolderDomainUser = 0,
  kFolderDomainApplication = 1,  // the program's own data: kFolderStamps, kFolderRedaction
};
enum VerdSpecialFolder : std::int32_t {
  kFolderConfig = 0,  // XDG_CONFIG_HOME, else ~/.config
  kFolderCache = 1,   // XDG_CACHE_HOME, else ~/.cache
  kFolderData = 2,    // XDG_DATA_HOME, else ~/.local/share: stored cabinets
  kFolderState = 3,   // XDG_STATE_HOME, else ~/.local/state
  // Stamp files: share/verdant/stamps beside bin/ for the application,
  // stamps/ in the user's data folder for the user.
  kFolderStamps = 6,
  // Redaction-code sets: share/verdant/redaction beside bin/ for the
  // application (the defaults, one folder per language code below it),
  // Redaction/ in the user's configuration folder for the user.
  kFolderRedaction = 7,
};

/// The host error code of a file code: code + kFileErrorBase.
constexpr std::int32_t FileErrorCode(VerdFileError code) { return kFileErrorBase + code; }
