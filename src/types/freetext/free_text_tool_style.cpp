#include "types/freetext/free_text_tool_style.h"

#include "appearance/borders/tool_style.h"
#include "core/host/cached_atom.h"

namespace vidadi {

namespace {

CachedAtom gFreeText("FreeText");

}  // namespace

ToolStyle GetFreeTextToolDefaults(SXAtom intent) {
  const SXAtom subtype = gFreeText.Get();
  return ReadToolStyle(subtype, intent == kNullAtom ? subtype : intent);
}

void DrawDefaultFreeTextBox(CContentStreamWriter& writer, const DoubleRect& box) {
  DrawFreeTextBox(writer, GetFreeTextToolDefaults(gFreeText.Get()), box);
}

}  // namespace vidadi
