#include "text_under_shape.h"

#include <string>

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "host_tables.h"
#include "text_string_utf8.h"
#include "vx_annot_tool.h"

namespace vidadi {

namespace {
CachedAtom gRect("rect");
CachedAtom gPage("page");
CachedAtom gContents("contents");
}  // namespace

void CopyTextUnderShape(CVXAnnotTool& tool, VXDoc doc, CAgg& props) {
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  if (!tool.ShouldCopyText(pd) || !props.HasEntryByAtom(gRect.Get()) ||
      !props.HasEntryByAtom(gPage.Get()))
    return;
  const FixedRect rect = props.EntryByAtom(gRect.Get()).AsFixedRect();
  const std::int32_t page = props.EntryByAtom(gPage.Get()).AsInt();
  const std::size_t length = gHost.verdView->PageTextInRect(pd, page, &rect, nullptr, 0);
  if (length == 0) return;
  std::string text(length + 1, '\0');
  gHost.verdView->PageTextInRect(pd, page, &rect, text.data(), text.size());
  text.resize(length);
  const CTextStringPtr contents = CommentTextFromUtf8(text);
  props.EntryByAtom(gContents.Get()) = CAgg(contents.get());
}

}  // namespace vidadi
