#pragma once
// The files of stored cabinets: <user data folder>/<section>/<name>, both
// names escaped so that any text makes a safe file name.

#include <cstdint>
#include <optional>
#include <string>

#include "verd_types.h"

namespace vidadi {

/// File modes of OpenStoredCabinetStream.
inline constexpr std::uint16_t kStoredCabinetRead = 1;
inline constexpr std::uint16_t kStoredCabinetWrite = 6;  // write, creating the file

/// A stream over the pair's file, and the open file through outFile; both
/// the caller's (close the stream first). Null when the data folder is not
/// available, the section's folder cannot be made, or the file cannot be
/// opened (for reading: there is none). A stream for writing starts on an
/// emptied file.
SXStream OpenStoredCabinetStream(const char* section, const char* name, SXFile* outFile,
                                 std::uint16_t mode);

/// The cabinet in the pair's file, the caller's; null when there is none. Of
/// a damaged, truncated or newer file it holds what could be read; the file
/// is then copied aside (to "<name>.damaged", numbered when taken) and the
/// damage is kept for TakeStoredCabinetDamage: nothing readable is lost on
/// the next write, and nothing unreadable is lost at all.
SXCabinet ReadStoredCabinetFile(const char* section, const char* name);

/// What a read left out of a pair's file.
struct StoredCabinetDamage {
  std::string report;  // one line per part left out
  std::string file;    // the file read (its copy is "<file>.damaged...")
  bool keptAside = false;
};
/// The damage the last read of the pair met, once; nothing when none.
std::optional<StoredCabinetDamage> TakeStoredCabinetDamage(const char* section, const char* name);

/// The cabinet read from the file, or a new empty one; the caller's.
SXCabinet LoadStoredCabinetCopy(const char* section, const char* name);

/// Writes a cabinet back: not at all when the file holds an equal one; an
/// empty (or null) cabinet removes the file instead.
void WriteBackStoredCabinet(const char* section, const char* name, SXCabinet cabinet);

/// What tells one version of a pair's file from another: its length and
/// the second it was last written (none when there is no file).
struct StoredCabinetFileStamp {
  bool exists = false;
  std::int64_t byteLength = 0;
  std::int64_t modifiedSeconds = 0;
  bool operator==(const StoredCabinetFileStamp&) const = default;
};
StoredCabinetFileStamp StampOfStoredCabinetFile(const char* section, const char* name);

/// The escaped form of a C text (UTF-8) as a file name.
std::string EscapedCabinetName(const char* text);

}  // namespace vidadi
