#pragma once
// A mail in the Internet message format with MIME: headers (non-ASCII words
// encoded as RFC 2047 says, CR and LF never taken from the user's texts),
// the text as UTF-8, and the attachment in base64 under its name (RFC 2231
// for a name that is not ASCII) and the type its extension says.

#include <ctime>
#include <string>
#include <string_view>

#include "host/mail/mail_message.h"

namespace verdant {

struct MimeParts {
  std::string from;             // the sender's address
  std::string attachmentBytes;  // the attachment's contents (the message names it)
  std::time_t date = 0;         // 0: now
  std::string boundary;         // empty: one made from random bytes
};

/// The whole message, lines ended by CRLF. Bcc is left out of the headers.
std::string ComposeMime(const MailMessage& message, const MimeParts& parts);

/// The MIME type of a file name by its extension ("application/vnd.fdf" for
/// ".fdf", "application/pdf" for ".pdf", ...; application/octet-stream else).
std::string MimeTypeOfName(std::string_view name);

/// A header value: the text itself when it is printable ASCII, else RFC 2047
/// encoded words (UTF-8, base64) folded to fit lines. CR and LF become spaces.
std::string HeaderText(std::string_view text);

/// Base64 of bytes, in lines of 76 characters ended by CRLF.
std::string Base64Lines(std::string_view bytes);

}  // namespace verdant
