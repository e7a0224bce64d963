#pragma once
// What the export and the import share: a scratch document
// that closes itself, and the keys an FDF entry is read by.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>

#include "host/document/model/held_page.h"
#include "verd_types.h"

namespace verdant::fdf {

inline constexpr const char* kPageKey = "/Page";
inline constexpr const char* kPKey = "/P";
inline constexpr const char* kParentKey = "/Parent";
inline constexpr const char* kPopupKey = "/Popup";
inline constexpr const char* kSubtypeKey = "/Subtype";
inline constexpr const char* kNameKey = "/NM";

/// A document without pages that carries copies while the handlers look at
/// them; closed when it goes.
class ScratchDoc {
 public:
  ScratchDoc();
  ScratchDoc(const ScratchDoc&) = delete;
  ScratchDoc& operator=(const ScratchDoc&) = delete;
  ~ScratchDoc();
  PDDoc get() const { return doc_; }

 private:
  PDDoc doc_;
};

/// True for an annotation dictionary of subtype /Popup.
bool IsPopup(QPDFObjectHandle dict);

}  // namespace verdant::fdf
