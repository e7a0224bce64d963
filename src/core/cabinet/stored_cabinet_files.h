#pragma once
// The files of stored cabinets: <user data folder>/<section>/<name>, both
// names escaped so that any text makes a safe file name.

#include <cstdint>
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

/// The cabinet in the pair's file, the caller's; null when there is none. A
/// damaged file is moved aside (to "<name>.damaged", numbered when taken)
/// and kErrBadParameter raised: the user's data is kept, nothing is lost.
SXCabinet ReadStoredCabinetFile(const char* section, const char* name);

/// The cabinet read from the file, or a new empty one; the caller's.
SXCabinet LoadStoredCabinetCopy(const char* section, const char* name);

/// Writes a cabinet back: not at all when the file holds an equal one; an
/// empty (or null) cabinet removes the file instead.
void WriteBackStoredCabinet(const char* section, const char* name, SXCabinet cabinet);

/// The escaped form of a C text (UTF-8) as a file name.
std::string EscapedCabinetName(const char* text);

/// SXExtra.DestroyCabinet.
void DestroyCabinetHandle(SXCabinet cabinet);

}  // namespace vidadi
