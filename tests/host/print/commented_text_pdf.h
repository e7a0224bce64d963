#pragma once
// A small document to print: three Letter pages of Times text, and comments
// of several kinds on the first two (a note, a rectangle, an oval, a
// highlight, a text box, a pencil line, a line, a cross-out) and a half
// opaque filled rectangle on the third. Also the print judges' readings.

#include <array>
#include <string>
#include <vector>

namespace verdant::testing {

/// The comments on each of the three pages.
constexpr std::array<int, 3> kCommentsOnPage = {5, 3, 1};

/// Writes the document into `folder` (made by a batch run of the built
/// program) and answers its path; an empty path after a failed test check.
std::string WriteCommentedTextPdf(const std::string& folder);

/// What a command printed on its standard output.
std::string CommandOutput(const std::string& command);

/// The "Page size" pdfinfo reads from page `page` (from 1), in whole points.
std::array<int, 2> PageSizeOf(const std::string& pdf, int page = 1);

/// The share of the pixels (0 to 1) whose colours differ by more than a
/// little between two pictures of the same size; 1 when they differ in size
/// or cannot be read.
double DifferingShare(const std::string& ppmA, const std::string& ppmB);

}  // namespace verdant::testing
