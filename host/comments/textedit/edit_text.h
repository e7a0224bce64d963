#pragma once
// The editor's document and the spans it starts from and gives back. A
// paragraph of the spans is a block of the document; the spans read back
// end each paragraph but the last with CR.

#include <QTextBlock>
#include <QTextDocument>

#include "host/comments/textedit/edit_styles.h"
#include "host/document/richtext/rich_span.h"
#include "host/text/layout/shaping/styled_text.h"

namespace verdant::text_edit {

/// Replaces the document's text with the spans in their styles.
void FillDocument(QTextDocument& document, const rich_contents::RichSpans& spans,
                  EditStyles& styles);

/// The document's text as spans, one per run of one style (a run does not
/// cross a paragraph end). Empty when the document holds no character.
rich_contents::RichSpans SpansOfDocument(const QTextDocument& document, const EditStyles& styles);

/// One block as a paragraph for the text layout, its styles indexed as in
/// `styles.layoutStyles()`.
text_layout::StyledParagraph ParagraphOfBlock(const QTextBlock& block);

}  // namespace verdant::text_edit
