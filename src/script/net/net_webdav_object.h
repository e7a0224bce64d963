#pragma once
// The script object Net.WebDAV: folders and files on WebDAV servers through
// the "CHTTP" file system, for the console and batch scripts.
//
//   Net.WebDAV.list(url)            [{url, name, isFolder, size, modified}, ...]
//   Net.WebDAV.properties(url)      {exists, isFolder, size, modified, ...}
//   Net.WebDAV.read(url)            the file's text
//   Net.WebDAV.write(url, text)     true
//   Net.WebDAV.makeFolder(url), remove(url), lock(url), unlock(url)   true
//   Net.WebDAV.perform(url, operation)   the item operation's result
//
// Each method takes an optional last argument oAuthenticate {Username,
// Password}; without it a server that asks gets the user's answer to the
// login prompt. A failure is a script error saying what the server said.

namespace vidadi::dav {

/// Has every new script context get `Net.WebDAV`. An init step; answers true.
bool CreateNetWebDAVModule();

}  // namespace vidadi::dav
