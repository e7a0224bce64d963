#pragma once
// Names of annotations: the "NM" entry, unique on its page. The plug-in
// finds annotations again by page and name wherever a dictionary may have
// changed identity (full saves, imports, review lists).

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

struct TextString;

class CPDAnnotNameIndex {
 public:
  /// The one instance, made on first use; DestroyInstance at term.
  static CPDAnnotNameIndex& CreateInstance();
  static void DestroyInstance();

  /// False when the annotation has no "NM"; else its text, as kind 3.
  bool GetName(PDAnnot annot, TextString* out) const;
  /// The annotation of that name on the page, or the null handle (also for
  /// a page out of range and on host errors).
  PDAnnot FindByName(PDDoc doc, std::int32_t page, const TextString* name) const;
  /// Whether an annotation of the page has the name; false for a negative
  /// page and on host errors.
  bool IsNameUsed(PDDoc doc, std::int32_t page, const TextString* name) const;
  /// Names the annotation unless the name is taken on the page; false then,
  /// for a negative page and on host errors.
  bool SetName(std::int32_t page, PDAnnot annot, const TextString* name) const;
  /// A new unique name (with `prefix` in front when given), set unless the
  /// page has it already.
  void AssignUniqueName(std::int32_t page, PDAnnot annot, const TextString* prefix) const;
};

}  // namespace vidadi
