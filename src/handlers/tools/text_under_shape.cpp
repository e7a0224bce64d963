/*
 * Fills a new comment's contents with the page text under its rectangle, leaving them alone if the
 * tool declines, the rectangle or page is missing, or no text is found.
 */
#include "handlers/tools/text_under_shape.h"
#include "model/new_annot.h"

#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/text_string_utf8.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/props/property_names.h"

namespace vidadi {

void CopyTextUnderShape(CVXAnnotTool& tool, VXDoc doc, NewAnnot& annot) {
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  CAgg& props = annot.props;
  if (!tool.ShouldCopyText(pd) || !props.HasEntryByAtom(property_names::gRect.Get()) ||
      annot.page < 0)
    return;
  const FixedRect rect = props.EntryByAtom(property_names::gRect.Get()).AsFixedRect();
  const std::int32_t page = annot.page;
  // The first call, with no buffer, only measures. For a length of 5 the buffer gets 6 bytes,
  // leaving room for a terminator, and the resize trims it back to 5.
  const std::size_t length = gHost.verdView->PageTextInRect(pd, page, &rect, nullptr, 0);
  if (length == 0) return;
  std::string text(length + 1, '\0');
  gHost.verdView->PageTextInRect(pd, page, &rect, text.data(), text.size());
  text.resize(length);
  const CTextStringPtr contents = CommentTextFromUtf8(text);
  props.EntryByAtom(property_names::gContents.Get()) = CAgg(contents.get());
}

}  // namespace vidadi
