#pragma once
// The identifiers that review records name a document by: the ID string, a
// 22-character digest of the canonical URL of its file, and the two parts
// of the PDF file identifier (permanent and instance).

#include <optional>
#include <string>
#include <string_view>

#include "verd_types.h"

namespace vidadi {

/// The identifiers of one document, or of one side of a review record.
struct DocIdentifiers {
  std::optional<std::string> idString;  // absent: the document has no URL
  std::string permanent;                // bytes; empty when absent
  std::string instance;                 // bytes; empty when absent
};

/// "file://" and the percent-escaped path of the document's file, or the
/// address of a file on another file system (a web server's); a private
/// copy the external window fetched gives the address it came from.
/// Nothing for a document without a file.
std::optional<std::string> DocFileURL(PDDoc doc);
/// The web address the document was opened from: a web document's, or the
/// one the external window fetched its private copy from; nothing for a
/// document of a plain file.
std::optional<std::string> DocWebAddress(PDDoc doc);
/// Whether a web browser shows the document: here, the external window,
/// the second running copy a browser would start.
bool ShownInBrowser(PDDoc doc);
/// Whether the document's file is on the web file system ("CHTTP"): a
/// document opened from a web server, whose location is its address.
bool DocOnWebFileSystem(PDDoc doc);
/// The "file://" URL of a POSIX path, escaped as DocFileURL escapes it.
std::string FileURLOfPath(const std::string& path);
/// The POSIX path of a "file://" URL, percent-decoded (a "%" not followed
/// by two hex digits stays as it is); nothing for other URLs.
std::optional<std::string> PathOfFileURL(const std::string& url);

/// The URL written so that every spelling of one place gives one text:
/// scheme/port/address/path/=query (Algorithms of the review data store).
/// Nothing when the URL does not parse, its host is longer than 255 bytes
/// or does not resolve.
std::optional<std::string> CanonicalDocURL(std::string_view url);

/// The 22 characters of the MD5 digest of the text, six bits each from the
/// least significant bit of byte 0 up, through A-Z a-z 0-9 _ -.
std::string DigestToIDString(std::string_view text);

/// The ID string of a URL (nothing when it cannot be canonicalised).
std::optional<std::string> DocIDStringOfURL(std::string_view url);

/// The document's ID string, permanent and instance identifier.
DocIdentifiers IdentifiersOfDoc(PDDoc doc);
std::optional<std::string> GetDocIDString(PDDoc doc);
/// Element 0 (permanent) or 1 (instance) of the file identifier; empty when
/// the document has none.
std::string GetDocFileID(PDDoc doc, int element);

/// A numeric address for a host name: "localhost" is 127.0.0.1; other names
/// are asked of the system once, the last answer kept for the next call.
std::optional<std::string> ResolveHostAddress(const std::string& host);

}  // namespace vidadi
