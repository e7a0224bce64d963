#pragma once
// A row's second line in the styles of the comment's text: the part of the
// plain line that the comment's rich text begins with is drawn in the
// runs' weights, slants, lines, scripts, colours and relative sizes; what
// follows (a collapsed row's count of replies) in the list's own face.

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

#include "host/document/richtext/rich_span.h"

class QTextDocument;

namespace verdant {

/// The text document that draws `line` over the spans at the list's
/// `font`. `ink` is the row's text colour; a selected row keeps it for
/// every run, so the selection stays readable.
std::unique_ptr<QTextDocument> RichRowText(const QString& line,
                                           const rich_contents::RichSpans& spans, const QFont& font,
                                           const QColor& ink, bool selected);

}  // namespace verdant
