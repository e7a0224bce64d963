#pragma once
// Input documents for the batch tests that the two-page sample cannot
// stand for, written with the PDF library.

#include <string>

namespace verdant::e2e {

/// The side of the one page of the rich document, in points.
inline constexpr int kRichPageSide = 300;

/// One page holding what a save must leave as it was: a link, a filled-in
/// text field with its own appearance, a square and an annotation of a type
/// no one knows, each with another program's appearance and keys of its
/// own, and an outline of two entries.
void WriteRichPdf(const std::string& path);

/// A one-page document with a signed signature field.
void WriteSignedPdf(const std::string& path);

/// `plain` encrypted with AES-256 under the two passwords; printing is
/// refused, everything else allowed.
void WriteEncryptedPdf(const std::string& plain, const std::string& path, const std::string& user,
                       const std::string& owner);

}  // namespace verdant::e2e
