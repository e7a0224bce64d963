#pragma once
// Network folders mounted as local folders: WebDAV servers and SMB shares.
// Review code meets one folder under two spellings, the file URL of its
// mount point and the network URL of the server; these functions translate
// by reading the system's table of mounted file systems.

#include <cstddef>
#include <string>
#include <vector>

namespace vidadi {

/// The system's mount table; tests pass a table file of their own.
inline constexpr const char* kSystemMountTable = "/proc/self/mounts";

/// One mounted file system. Prefixes end in "/"; volumes that are not
/// network folders have "na" for both.
struct MountEntry {
  std::string remotePrefix;  // "http://host/path/" or "file:////server/share/"
  std::string typeName;      // the system's file-system type, e.g. "cifs"
  std::string localPrefix;   // "file://" + mount point + "/"
};

/// True when both are given, the prefix is strictly shorter than the text
/// and begins it; `prefixLength` (when given) receives its length.
bool StartsWithText(const char* text, const char* prefix, std::size_t* prefixLength);
/// Same length and equal, exactly or without regard to case.
bool TextsEqual(const std::string& a, const std::string& b, bool exact);
/// Appends "/" unless the text is empty or ends with one.
void EnsureTrailingSlash(std::string& text);
/// The text from `position` up to the next "/", moving past that "/".
/// False when fewer than two characters remain, one stands at "/", or no
/// "/" follows.
bool NextPathComponent(const std::string& text, std::size_t& position, std::string* component);

/// Every mounted file system, in the table's order; false when there are
/// none or the table cannot be read.
bool ListMountedVolumes(std::vector<MountEntry>& list, const char* mountTable = kSystemMountTable);
/// The number of mounted file systems (the table is read afresh).
std::size_t RefreshMountTable(const char* mountTable = kSystemMountTable);

/// A local file URL on a mounted network folder as the network URL of the
/// same item. False when no mounted network folder holds it.
bool MapURLByPrefixTable(const char* url, std::string& out,
                         const char* mountTable = kSystemMountTable);

/// Server, share and (when at least one character follows the share) the
/// rest of an SMB address: "smb://S/R/rest", "file://///S/R/rest" or
/// "file://localhost///S/R/rest", backslashes read as "/".
bool ParseSMBURL(const char* url, std::string& server, std::string& share, std::string* rest);
/// The local prefix ("file://" + mount point + "/") of a mounted SMB share;
/// server and share names compare without regard to case.
bool FindSMBMountPoint(const std::string& server, const std::string& share, std::string& out,
                       const char* mountTable = kSystemMountTable);
/// The local file URL of an SMB address whose share is mounted. Mounting a
/// share that is not mounted needs the system administrator here: false.
bool MountSMBURL(const char* url, std::string& out, const char* mountTable = kSystemMountTable);

}  // namespace vidadi
