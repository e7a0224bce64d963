/*
 * Looks up a FreeText tool's stored style by intent, with the plain box filed under its own
 * subtype name, and previews new boxes in it.
 */
#include "types/freetext/free_text_tool_style.h"

#include "appearance/borders/tool_style.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

ToolStyle GetFreeTextToolDefaults(SXAtom intent) {
  const SXAtom subtype = pdf_names::gFreeText.Get();
  return ReadToolStyle(subtype, intent == kNullAtom ? subtype : intent);
}

void DrawDefaultFreeTextBox(CContentStreamWriter& writer, const DoubleRect& box) {
  DrawFreeTextBox(writer, GetFreeTextToolDefaults(pdf_names::gFreeText.Get()), box);
}

}  // namespace vidadi
