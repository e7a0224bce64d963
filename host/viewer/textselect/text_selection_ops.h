#pragma once
// VerdView's "text selection" operations over the documents' text.

#include <cstddef>
#include <cstdint>

#include "verd_geometry.h"
#include "verd_types.h"

class QString;

namespace verdant::textselect {

/// Copies text out as UTF-8 with its terminator, cut at `capacity` (`out`
/// may be null); answers the full length in bytes.
std::size_t CopyOut(const QString& text, char* out, std::size_t capacity);

bool StartTextSelectionAt(VXPageView pageView, double x, double y, std::int32_t clicks,
                          bool extend);
bool TextSelectionPages(VXDoc doc, std::int32_t* outFirst, std::int32_t* outLast);
std::int32_t TextSelectionQuads(VXDoc doc, std::int32_t page, FixedQuad* outQuads,
                                std::int32_t capacity);
std::size_t TextSelectionText(VXDoc doc, std::int32_t page, char* outText, std::size_t capacity);
void ClearTextSelection(VXDoc doc);
void CollapseTextSelection(VXDoc doc, bool toEnd);
bool TextInsertionLine(VXDoc doc, std::int32_t* outPage, FixedPoint* outTop, FixedPoint* outFoot);
bool SelectNextToInsertionPoint(VXDoc doc, bool forward, bool word);
std::size_t PageTextInRect(PDDoc doc, std::int32_t page, const FixedRect* rect, char* outText,
                           std::size_t capacity);

/// Whether the document has selected text (for its selection's kind).
bool HasSelectedText(VXDoc doc);

}  // namespace verdant::textselect
