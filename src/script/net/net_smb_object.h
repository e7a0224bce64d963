#pragma once
// The script object Net.SMB: files on SMB shares through their mount.
//
//   Net.SMB.connect(url)        {localPath, url, smbURL} (mounting when needed)
//   Net.SMB.urlOfPath(path)     the smb:// URL of a path on a mounted share
//   Net.SMB.list(url)           [{name, isFolder, size}, ...]
//   Net.SMB.read(url)           the file's text
//   Net.SMB.write(url, text), Net.SMB.remove(url)   true
//
// Each takes an optional oAuthenticate {Username, Password}; without it the
// keychain's credential for the server is used, and while the share still
// refuses, the user is asked in the Log In dialog as when a share is
// mounted (share_login.h). Failures are script errors with the status
// (401, 404 or 500) in their message.

namespace vidadi::smb {

/// Has every new script context get Net.SMB. An init step; answers true.
bool CreateNetSMBModule();

}  // namespace vidadi::smb
