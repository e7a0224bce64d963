// An annotation's text as spans. "Contents" holds the plain text and "RC"
// the same spans as rich text markup; the two are written together. On
// reading, "RC" gives the styles only while its text is that of "Contents":
// markup that is damaged, or stale after a plain-text edit elsewhere, gives
// way to "Contents", so no character is ever lost.

#include "host/document/richtext/rich_contents_ops.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_notices.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/richtext/rich_text_markup.h"
#include "host/document/richtext/span_cabinets.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/pdf_text_string.h"
#include "host/runtime/text/unicode_formats.h"

#include <qpdf/Buffer.hh>

namespace verdant::rich_contents {

namespace {

constexpr const char* kContentsKey = "/Contents";
constexpr const char* kRichKey = "/RC";
constexpr char kUtf16Mark[] = "\xFE\xFF";

/// A text string, or a text stream (UTF-16 with its mark, else UTF-8).
std::optional<std::u16string> TextOfEntry(QPDFObjectHandle value) {
  if (value.isString()) return DecodePDFText(value.getStringValue()).units;
  if (!value.isStream()) return std::nullopt;
  std::string bytes;
  try {
    const std::shared_ptr<Buffer> data = value.getStreamData(qpdf_dl_generalized);
    bytes.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  } catch (const std::exception&) {
    return std::nullopt;  // undecodable: read as if absent
  }
  if (bytes.starts_with(kUtf16Mark)) return DecodePDFText(bytes).units;
  return DecodeUnicode(bytes.data(), bytes.size(), UnicodeFormat::kUTF8);
}

/// Line ends as one LF each, for comparing texts that differ only there.
std::u16string UnifiedLineEnds(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += IsLineEnd(text[i]) ? u'\n' : text[i];
  }
  return out;
}

/// Gives the spans the line ends of `plain`, whose text they hold up to the
/// kind of its line ends.
void TakeLineEnds(RichSpans& spans, std::u16string_view plain) {
  std::size_t at = 0;
  const auto nextLineEnd = [&] {
    while (at < plain.size() && !IsLineEnd(plain[at])) ++at;
    if (at == plain.size()) return std::u16string_view();
    const bool pair = plain[at] == u'\r' && at + 1 < plain.size() && plain[at + 1] == u'\n';
    const std::u16string_view end = plain.substr(at, pair ? 2 : 1);
    at += end.size();
    return end;
  };
  for (RichSpan& span : spans) {
    std::u16string text;
    for (std::size_t i = 0; i < span.text.size(); ++i) {
      if (span.text[i] == u'\r' && i + 1 < span.text.size() && span.text[i + 1] == u'\n') ++i;
      if (IsLineEnd(span.text[i])) {
        text += nextLineEnd();
      } else {
        text += span.text[i];
        ++at;
      }
    }
    span.text = std::move(text);
  }
}

/// The spans of the annotation, or none when it has no text.
RichSpans ReadSpans(QPDFObjectHandle dict) {
  const std::optional<std::u16string> plain = TextOfEntry(dict.getKey(kContentsKey));
  std::optional<RichSpans> rich;
  if (const std::optional<std::u16string> markup = TextOfEntry(dict.getKey(kRichKey)))
    rich = ReadRichTextMarkup(*markup);
  if (rich && !plain) return *rich;  // a writer that kept only the markup
  if (!plain || plain->empty()) return {};
  if (rich) {
    const std::u16string richText = PlainTextOf(*rich);
    if (richText == *plain) return *rich;
    if (UnifiedLineEnds(richText) == UnifiedLineEnds(*plain)) {
      TakeLineEnds(*rich, *plain);
      return *rich;
    }
  }
  return {RichSpan{*plain, {}}};
}

}  // namespace

SXCabinet GetRichContents(PDAnnot annot) {
  return GuardHostOp("CoreTool.GetRichContents", [&]() -> SXCabinet {
    AnnotTarget target = ResolveAnnot(annot, "CoreTool.GetRichContents");
    const RichSpans spans = ReadSpans(target.dict);
    if (PlainTextOf(spans).empty()) return nullptr;
    return CabinetOfSpans(spans);
  });
}

void SetRichContents(PDAnnot annot, SXCabinet cabinet) {
  GuardHostOp("CoreTool.SetRichContents", [&] {
    AnnotTarget target = ResolveAnnot(annot, "CoreTool.SetRichContents");
    const RichSpans spans = SpansOfCabinet(cabinet, Describe(*target.low, target.dict));
    const std::u16string text = PlainTextOf(spans);
    const SXAtom atom = InternAtom("Contents");
    TellAnnotChange(VerdNotification::kAnnotWillChange, target.doc, annot, atom, 0);
    if (text.empty()) {
      target.dict.removeKey(kContentsKey);
      target.dict.removeKey(kRichKey);
    } else {
      target.dict.replaceKey(kContentsKey, QPDFObjectHandle::newString(EncodePDFText(text, 0, 0)));
      target.dict.replaceKey(
          kRichKey, QPDFObjectHandle::newString(EncodePDFText(WriteRichTextMarkup(spans), 0, 0)));
    }
    target.low->MarkChanged(target.dict);
    if (AnnotIndex* annots = BuiltAnnotIndex(target.doc)) annots->Refresh(target.dict);
    TellAnnotChange(VerdNotification::kAnnotDidChange, target.doc, annot, atom, 0);
  });
}

}  // namespace verdant::rich_contents
