#pragma once
// CPDCaret: the "Caret" annotation, a caret mark where text is to be
// inserted, followed by a symbol ("Sy") for what is inserted: a paragraph
// sign for a new paragraph, a small bracket for a space. The symbol is
// derived from the contents unless a script sets it for the next drawing.
// CPDCaretImplFactory makes and wraps them.

#include <memory>

#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"

namespace vidadi {

class CContentStreamWriter;

class CPDCaret : public CPDAnnotImpl {
 public:
  CPDCaret(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDCaret(std::int32_t pageHint, PDAnnot handle);

  /// The common properties, then "caretSymbol".
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Draws the caret and its symbol, grows "Rect" by the symbol ("RD" keeps
  /// the caret box) and writes "AP"/"N" and "Sy".
  void BuildAppearance(bool force) override;
  /// Carets are anchored to text: the authoring handler does not move them freely.
  bool GetAuthoringFlag() override { return false; }

  /// "Sy", "None" when absent.
  SXAtom GetCaretSymbol();
  /// "None" removes "Sy".
  void SetCaretSymbol(SXAtom symbol);
  /// The symbol the contents call for, written to "Sy".
  void DeriveCaretSymbol();

 private:
  /// The symbol the next drawing shows; kNullAtom when none is pending.
  SXAtom pendingSymbol_ = kNullAtom;
};

class CPDCaretImplFactory : public CPDAnnotImplFactoryFor<CPDCaret> {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

/// The symbol that the text calls for: "P" when it holds only line breaks,
/// "S" when only spaces, else (and when empty) "None".
SXAtom SymbolForText(const TextString* text);

}  // namespace vidadi
