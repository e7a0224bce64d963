// An annotation's text as spans. This host keeps plain text: "Contents" is
// one span, and setting spans writes their texts as "Contents". A rich-text
// "RC" left from another writer would then contradict "Contents", so it is
// removed with the change.

#include "rich_contents_ops.h"

#include <string>

#include "annot_access.h"
#include "annot_index.h"
#include "annot_notices.h"
#include "atom_table.h"
#include "cabinet_ops.h"
#include "host_errors.h"
#include "host_text_ops.h"
#include "host_text_record.h"
#include "low_level_document.h"
#include "pdf_text_string.h"

namespace verdant::rich_contents {

namespace {

constexpr const char* kTextKey = "text";

}  // namespace

SXCabinet GetRichContents(PDAnnot annot) {
  return GuardHostOp("CoreTool.GetRichContents", [&]() -> SXCabinet {
    AnnotTarget target = ResolveAnnot(annot, "CoreTool.GetRichContents");
    QPDFObjectHandle contents = target.dict.getKey("/Contents");
    if (!contents.isString()) return nullptr;
    DecodedPDFText decoded = DecodePDFText(contents.getStringValue());
    if (decoded.units.empty()) return nullptr;
    SXCabinet spans = cabinet_ops::NewCabinet();
    SXCabinet span = cabinet_ops::NewCabinet();
    SXText text = NewTextObject(std::move(decoded.units));
    cabinet_ops::PutText(span, kTextKey, text);
    cabinet_ops::PutCabinet(spans, "0", span);
    return spans;
  });
}

void SetRichContents(PDAnnot annot, SXCabinet spans) {
  GuardHostOp("CoreTool.SetRichContents", [&] {
    AnnotTarget target = ResolveAnnot(annot, "CoreTool.SetRichContents");
    std::u16string text;
    if (spans != nullptr) {
      const std::int32_t count = cabinet_ops::CabinetCount(spans);
      for (std::int32_t i = 0; i < count; ++i) {
        const std::string key = std::to_string(i);
        SXCabinet span = cabinet_ops::GetCabinet(spans, key.c_str());
        if (span == nullptr) {
          RaiseError(kErrBadParameter, "CoreTool.SetRichContents: span " + key + " of " +
                                           Describe(*target.low, target.dict) +
                                           " is not a cabinet");
        }
        if (SXText piece = cabinet_ops::GetText(span, kTextKey)) {
          text += TextOf(piece, "CoreTool.SetRichContents").units;
          host_texts::DestroyText(piece);
        }
      }
    }
    const SXAtom atom = InternAtom("Contents");
    TellAnnotChange(VerdNotification::kAnnotWillChange, target.doc, annot, atom, 0);
    if (text.empty())
      target.dict.removeKey("/Contents");
    else
      target.dict.replaceKey("/Contents", QPDFObjectHandle::newString(EncodePDFText(text, 0, 0)));
    target.dict.removeKey("/RC");
    target.low->MarkChanged();
    if (AnnotIndex* annots = BuiltAnnotIndex(target.doc)) annots->Refresh(target.dict);
    TellAnnotChange(VerdNotification::kAnnotDidChange, target.doc, annot, atom, 0);
  });
}

}  // namespace verdant::rich_contents
