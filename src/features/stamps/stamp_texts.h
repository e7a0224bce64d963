#pragma once
// Texts of the stamp catalogue: names, labels, categories and paths are
// kept as UTF-8 and become host texts or PDF strings at the edges.

#include <string>

#include "core/text/host_text.h"
#include "verd_types.h"

namespace vidadi::stamps {

/// The text's characters in UTF-8 ("" without a text).
std::string Utf8Of(const CHostText& text);
CHostText HostTextOf(const std::string& utf8);
/// A string object's text (PDF text: FE FF UTF-16BE or single bytes) in UTF-8.
std::string Utf8OfString(ZilObj string);
/// A PDF text string for UTF-8: single bytes for plain ASCII, else FE FF
/// and UTF-16BE.
std::string PdfTextBytes(const std::string& utf8);
/// The host's order of texts (categories are listed and told apart by it).
int CompareTexts(const std::string& a, const std::string& b);

/// Splits a name-tree key at its first "=": the name before, the label
/// after; a key without "=" is both.
std::string NameOfKey(const std::string& key);
std::string LabelOfKey(const std::string& key);
std::string MakeKey(const std::string& name, const std::string& label);

/// 22 characters from a fresh unique identifier: its text's MD5 digest,
/// six bits at a time from the lowest bit up, in the file-name-safe base-64
/// alphabet.
std::string NewStampId();
/// The encoding of a digest as NewStampId makes it (for a known digest).
std::string EncodeStampId(const unsigned char digest[16]);

}  // namespace vidadi::stamps
