#pragma once
// Documents kept on web servers. The host reads and writes them through the
// file system a plug-in registers for http and https addresses ("CHTTP"):
// a download lands in a working copy on disk, which the document is read
// from and saved to; a save then uploads the working copy's bytes whole.
// The working copy stays after a failed upload, so nothing is lost.
//
// Working copies sit in a folder of the run that made them, locked while
// the run lives; a copy goes when its document closes, and a
// later start sweeps away what runs that ended without closing left
// (only a copy that kept a failed upload's changes stays, for the user).
// A save sends the document back only while the server's copy is the one
// the document was read from; a server that stalls is given up on in the
// time a user waits (see web_exchange.h).
//
// Main thread only: the file system's requests are synchronous.

#include <optional>
#include <string>
#include <string_view>

#include "verd_types.h"

namespace verdant::web_copies {

/// The name of the file system that serves web addresses.
inline constexpr const char* kWebFileSystemName = "CHTTP";

/// Whether `text` is an http or https address (the scheme in either case)
/// with a host after its "//".
bool IsWebAddress(std::string_view text);
/// The name a web address shows: its last path segment, percent-decoded;
/// the address itself when its path ends with "/".
std::string WebFileName(const std::string& url);
/// The last segment of the address's path, percent-decoded, as a plain file
/// name: no folders, nothing hidden, no control characters, at most 120
/// bytes (the end kept); "document.pdf" when nothing is left.
std::string SafeFileName(const std::string& url);
/// Whether `head` (a file's first bytes) holds "%PDF-" and a version digit
/// within its first kilobyte, where readers look for it.
bool HasPdfHeader(std::string_view head);

/// This run's folder below the user's cache folder ("verdant/<area>/run-…"),
/// the user's alone, made on first use; this process holds a lock on it
/// (flock) until it ends. Raises naming the folder when it
/// cannot be made.
std::string RunFolder(const std::string& area);
/// Removes what ended runs left in the areas "web" and "online": each run
/// folder whose lock no process holds, but for copies kept after a failed
/// upload. Folders of running programs are left alone. Answers how many
/// copies it removed. Failures are ignored (it is only the cache).
int SweepLeftCopies();

/// A new, empty folder of its own in this run's folder of the area "web",
/// and in it the path a working copy of `url` takes (the address's own file
/// name). Raises naming the folder when it cannot be made.
std::string NewWorkingCopyPath(const std::string& url);
/// Removes a working copy and the folder made for it; failures are ignored
/// (what is left is in the cache folder).
void RemoveWorkingCopy(const std::string& path);

/// What a download gives: the working copy, and the file on the web file
/// system, open for reading, which the document keeps as its origin (its
/// URL is the document's address). The caller closes `remote`.
struct WebFetch {
  std::string workingCopy;
  SXFile remote = nullptr;
};
/// Downloads the document at `url` into a new working copy. Nothing, when
/// the file system refused to open it: it has told the user why. Raises
/// naming the address when no plug-in serves web addresses, when the bytes
/// cannot be kept, or when what the server sent is no PDF file.
std::optional<WebFetch> Fetch(const std::string& url);
/// Opens `url` for reading on the web file system: the origin of a
/// document saved there. Null when it cannot be opened.
SXFile OpenRemote(const std::string& url);

/// Uploads the file at `workingCopy` to `url` (written whole, PUT by the
/// file system). When `url` was read (Fetch, OpenRemote) or saved before in
/// this run, the upload is sent on the condition that the server's copy is
/// still that one. Raises naming the address and the working copy when the
/// server refuses it, has another copy by now, or cannot be reached; the
/// working copy stays, marked as kept.
void Upload(const std::string& workingCopy, const std::string& url);
/// Whether the last Upload failed because the server's copy had changed
/// since it was read, once (cleared by the call and by the next Upload).
bool TakeServerCopyChanged();

}  // namespace verdant::web_copies
