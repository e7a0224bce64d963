#include "accessibility_texts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "date_text.h"
#include "host_error.h"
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

CachedAtom gStateKey("State");
CachedAtom gReplyTypeKey("RT");
CachedAtom gPlainReply("R");

/// A reply a person wrote: no review-state mark, no member of a group.
bool IsPlainReply(PDAnnot annot) {
  const ZilTable& zil = *gHost.zil.table;
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  if (zil.DictHasKey(dict, gStateKey.Get())) return false;
  const ZilObj type = zil.DictGet(dict, gReplyTypeKey.Get());
  return zil.ObjectType(type) != kZilName || zil.NameValue(type) == gPlainReply.Get();
}

/// The thread below `top`, depth first in the order the replies came.
void CollectThread(PDAnnot top, std::vector<PDAnnot>& out) {
  out.push_back(top);
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(top);
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot reply = gHost.pdModel->AnnotReplyAt(top, i);
    if (IsPlainReply(reply)) CollectThread(reply, out);
  }
}

CHostText ReplyPosition(CPDAnnot& annot) {
  CHostText out;
  // A thread whose replies run in a circle has no place to tell.
  Guarded(false, [&] {
    const PDAnnot self = annot.GetAnnotHandle();
    std::vector<PDAnnot> thread;
    CollectThread(gHost.coreTool->GetThreadRoot(self), thread);
    const auto at = std::find_if(thread.begin(), thread.end(), [&](PDAnnot member) {
      return gHost.pdModel->VidadiEqual(member, self);
    });
    if (thread.size() <= 1 || at == thread.end()) return false;
    out.LoadLocalizedString(IDS_ACCESS_REPLY_INFO);
    out.ReplacePlaceholder(
        "{reply_index}",
        CHostText(CHostText::Number{static_cast<std::int32_t>(at - thread.begin()) + 1}));
    out.ReplacePlaceholder("{reply_count}",
                           CHostText(CHostText::Number{static_cast<std::int32_t>(thread.size())}));
    return true;
  });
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
