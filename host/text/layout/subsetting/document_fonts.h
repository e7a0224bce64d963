#pragma once
// The fonts that laid-out text embedded in one document, shared by every
// context and every text of that document.

#include <map>
#include <memory>

#include "host/text/layout/subsetting/embedded_font.h"

namespace verdant::text_layout {

class DocumentFonts {
 public:
  explicit DocumentFonts(LowLevelDocument& doc) : doc_(doc) {}

  /// The document's font for a face, made on first use.
  EmbeddedFont& FontFor(ShapingFace& face);
  /// Brings every font's embedded data up to date.
  void UpdateAll();

 private:
  LowLevelDocument& doc_;
  std::map<const ShapingFace*, std::unique_ptr<EmbeddedFont>> fonts_;
};

/// The fonts of a live document; those of closed documents are dropped.
DocumentFonts& FontsOfDocument(LowLevelDocument& doc);

}  // namespace verdant::text_layout
