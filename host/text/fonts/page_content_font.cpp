/*
 * Owns the records behind PDEFont handles and keeps the set of those still alive. Both ways of
 * making a font end in Keep, which registers the handle; FontRecordOf looks a handle up before
 * following it, and DestroyFont takes it out again.
 */
#include "host/text/fonts/page_content_font.h"

#include <memory>
#include <set>
#include <string>

#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/sys_font_catalog.h"

namespace verdant {

namespace {

// Live records, so a stale or foreign handle is refused instead of used.
std::set<PDEFont>& LiveFonts() {
  static std::set<PDEFont> fonts;
  return fonts;
}

PDEFont Keep(std::unique_ptr<PDEFontRec> font) {
  PDEFont handle = font.release();
  LiveFonts().insert(handle);
  return handle;
}

}  // namespace

// `source` must not be null, as its name labels the scratch document.
PDEFont NewScratchFont(PDSysFont source, std::uint32_t flags, bool cid) {
  std::unique_ptr<QPDF> pdf = NewQuietPdf();
  pdf->emptyPDF();
  auto font = std::make_unique<PDEFontRec>();
  font->scratch = RegisterDocument(std::make_unique<LowLevelDocument>(
      std::move(pdf), "the font made from " + source->postScriptName));
  font->source = source;
  font->flags = flags;
  font->cid = cid;
  return Keep(std::move(font));
}

PDEFont WrapFontDict(ZilObj dict) {
  auto font = std::make_unique<PDEFontRec>();
  font->dict = dict;
  // An existing dictionary has nothing left to build, so FinishFont returns at once for it.
  font->finished = true;
  return Keep(std::move(font));
}

void DestroyFont(PDEFont font) {
  // Erasing comes first, so null, unknown and already destroyed handles end here without being
  // followed.
  if (font == nullptr || LiveFonts().erase(font) == 0) return;
  const std::unique_ptr<PDEFontRec> owned(font);
  // Wrapped fonts have no scratch document; the one that holds their dictionary stays open.
  if (owned->scratch != nullptr) DestroyDocument(owned->scratch);
}

PDEFontRec& FontRecordOf(PDEFont font, const char* operation) {
  if (font == nullptr || !LiveFonts().contains(font)) {
    RaiseError(kErrBadParameter, std::string(operation) + ": not a live page-content font");
  }
  return *font;
}

LowLevelDocument& ScratchDocumentOf(const PDEFontRec& font) {
  return DocumentOf(font.scratch, "font scratch document");
}

QPDFObjectHandle FontDictOf(const PDEFontRec& font, const char* operation) {
  return ResolveObject(font.dict, operation).object;
}

}  // namespace verdant
