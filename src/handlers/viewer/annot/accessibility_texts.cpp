#include "accessibility_texts.h"

#include <cstdint>

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "date_text.h"
#include "host_tables.h"
#include "host_text.h"
#include "pd_annot.h"

namespace vidadi {

namespace {

CachedAtom gAuthorKey("author");
CachedAtom gModDateKey("modDate");
CachedAtom gContentsKey("contents");

/// The delimiter first unless the text is still empty.
void AppendPart(CHostText& text, const CHostText& part) {
  if (part.IsEmpty()) return;
  if (!text.IsEmpty()) text.Append(CHostText(IDS_ACCESS_DELIMITER));
  text.Append(part);
}

CHostText ReplyPosition(CPDAnnot& annot) {
  std::int32_t index = 0;
  std::int32_t count = 1;
  gHost.coreTool->GetThreadPosition(annot.GetAnnotHandle(), &index, &count);
  CHostText out;
  if (count <= 1) return out;
  out.LoadLocalizedString(IDS_ACCESS_REPLY_INFO);
  out.ReplacePlaceholder("{reply_index}", CHostText(CHostText::Number{index + 1}));
  out.ReplacePlaceholder("{reply_count}", CHostText(CHostText::Number{count}));
  return out;
}

CHostText ModificationDate(CPDAnnot& annot) {
  CAgg date;
  annot.GetProperty(gModDateKey.Get(), date);
  CHostText out;
  if (date.GetKind() == kAggDate && date.AsDateTime().year > 0)
    FormatDateTimeToHostText(date.AsDateTime(), DateStyle::kViewerLocal, out.get());
  return out;
}

}  // namespace

void GetPopupActionText(CPDAnnot& annot, CHostText& text) {
  const bool open = gHost.verdViewUI->IsAnnotPopupOpen(annot.GetAnnotHandle());
  text.LoadLocalizedString(open ? IDS_ACCESS_ACTION_CLOSE_POPUP : IDS_ACCESS_ACTION_OPEN_POPUP);
}

void AppendVidadIummaryText(CPDAnnot& annot, CHostText& text) {
  text.Normalize();
  AppendPart(text, ReplyPosition(annot));
  CHostText author;
  annot.GetTextProperty(gAuthorKey.Get(), author);
  AppendPart(text, author);
  AppendPart(text, ModificationDate(annot));
  if (!text.IsEmpty()) text.Append(CHostText(IDS_ACCESS_DELIMITER));
  CHostText contents;
  annot.GetTextProperty(gContentsKey.Get(), contents);
  if (contents.IsEmpty()) contents.LoadLocalizedString(IDS_ACCESS_CONTENTS_EMPTY);
  text.Append(contents);
}

}  // namespace vidadi
