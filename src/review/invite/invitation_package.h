#pragma once
// The invitation package of a review: an FDF document naming the reviewed
// document (its file URL and identifier) that may carry document scripts,
// and sending it by mail.

#include <string>
#include <vector>

#include "verd_types.h"

namespace vidadi {

/// A new FDF document with an empty /FDF dictionary; the caller's (close
/// it with Zil.CloseDoc).
ZilDoc NewFDFDocument();
/// /FDF /F: the reviewed document's file URL (UTF-8) as a PDF text string.
void SetFDFFile(ZilDoc fdf, const std::string& url);
/// /FDF /ID: the permanent and instance parts; an empty part is not set.
void SetFDFIdentifier(ZilDoc fdf, const std::string& permanent, const std::string& instance);
/// Adds a script (UTF-8) under a trigger key of /FDF /JavaScript: the first
/// becomes the entry, a second makes it an array, later ones are appended.
void AddFDFScript(ZilDoc fdf, const char* key, const std::string& script);
/// Takes back the last script under the key; the key goes with the last one.
void RemoveFDFScript(ZilDoc fdf, const char* key);
/// The scripts under a key, in order (UTF-8).
std::vector<std::string> FDFScripts(ZilDoc fdf, const char* key);

/// What goes with a mailed package (UTF-8).
struct InvitationMail {
  std::string attachmentName, to, cc, bcc, subject, message;
};

/// Mails the package as an attachment of that name. Raises a host error
/// when it is not sent.
void SendFDFByMail(ZilDoc fdf, const InvitationMail& mail);

}  // namespace vidadi
