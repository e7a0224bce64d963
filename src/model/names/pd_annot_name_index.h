#pragma once
// Names of annotations: the "NM" entry, unique on its page. The plug-in
// finds annotations again by page and name wherever a dictionary may have
// changed identity (full saves, imports, review lists). A comment of
// another program's file that has none is named in memory only, so that
// viewing leaves the file as it was; its first edit writes the name.

#include <cstdint>
#include <map>
#include <string>

#include "verd_types.h"

namespace vidadi {

struct TextString;

class CPDAnnotNameIndex {
 public:
  /// The one instance, made on first use; DestroyInstance at term.
  static CPDAnnotNameIndex& CreateInstance();
  static void DestroyInstance();

  /// False when the annotation has neither an "NM" nor a name in memory;
  /// else its text, as kind 3.
  bool GetName(PDAnnot annot, TextString* out) const;
  /// The annotation of that name on the page, or the null handle (also for
  /// a page out of range and on host errors).
  PDAnnot FindByName(PDDoc doc, std::int32_t page, const TextString* name) const;
  /// Whether an annotation of the page has the name; false for a negative
  /// page and on host errors.
  bool IsNameUsed(PDDoc doc, std::int32_t page, const TextString* name) const;
  /// Names the annotation unless the name is taken on the page; false then,
  /// for a negative page and on host errors.
  bool SetName(std::int32_t page, PDAnnot annot, const TextString* name);
  /// A new unique name (with `prefix` in front when given), set unless the
  /// page has it already.
  void AssignUniqueName(std::int32_t page, PDAnnot annot, const TextString* prefix);
  /// Gives an annotation of the page without "NM" a name in memory only,
  /// made from what stays of it (DerivedAnnotName), so that it is found by
  /// the same name in the next run; the document stays as it was.
  void NameInMemory(std::int32_t page, PDAnnot annot);
  /// Takes "NM" out of the dictionary and holds its name in memory instead:
  /// a comment brought back as it was, when it had no "NM" of its own.
  void MoveNameToMemory(PDAnnot annot);
  /// Writes the name held in memory into "NM": the annotation is being
  /// edited. Nothing for one named in its dictionary.
  void WriteMemoryName(PDAnnot annot);
  /// Drops the names held for a closing document.
  void ForgetDocument(PDDoc doc);

 private:
  /// Names held in memory, as PDF text-string bytes, by document and handle.
  /// Handles outlast the renumbering of a full save; dictionaries do not.
  /// Filled as they are asked for, also by the lookups: a derived name is
  /// the same whenever it is made.
  mutable std::map<PDDoc, std::map<PDAnnot, std::string>> memoryNames_;

  /// Names every annotation of the page that has neither "NM" nor a name in
  /// memory, in page order, so that alike ones are numbered alike each run.
  void NamePageInMemory(PDDoc doc, std::int32_t page) const;

  const std::string* MemoryNameOf(PDAnnot annot) const;
  /// Writes "NM" and lets go of a name held in memory.
  bool WriteName(PDAnnot annot, const std::string& bytes);
  PDAnnot FindInMemory(PDDoc doc, std::int32_t page, const std::string& bytes) const;
};

}  // namespace vidadi
