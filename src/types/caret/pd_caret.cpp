/*
 * Keeps a caret's symbol in step between its stored name, its script property and its contents. A
 * symbol set as a property is stored at once and also held as pending, which the next drawing uses
 * up; a forced drawing with nothing pending derives one from the contents instead. New carets get
 * a rectangle with area before their object is made.
 */
#include "types/caret/pd_caret.h"

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CachedAtom& gSymbolKey = pdf_names::gSy;
CachedAtom& gSymbolProperty = property_names::gCaretSymbol;
CachedAtom& gParagraph = pdf_names::gP;
CachedAtom& gSpace = pdf_names::gS;

constexpr std::uint16_t kLineFeed = 10;
constexpr std::uint16_t kCarriageReturn = 13;
constexpr std::uint16_t kBlank = 32;

constexpr FixedRect kNewCaretRect{Fixed{}, Fixed::FromInt(100), Fixed::FromInt(100), Fixed{}};
// A rectangle without area is replaced by a caret of a usual size.
constexpr FixedRect kFlatCaretRect{Fixed{}, Fixed::FromInt(50), Fixed::FromInt(32), Fixed{}};

SXAtom ClassOf(std::uint16_t c) {
  if (c == kLineFeed || c == kCarriageReturn) return gParagraph.Get();
  if (c == kBlank) return gSpace.Get();
  return pdf_names::gNone.Get();
}

FixedRect NewCaretRect(CAgg& props) {
  FixedRect rect = kNewCaretRect;
  if (props.HasEntryByAtom(property_names::gRect.Get())) {
    CAgg copy = props.EntryByAtom(property_names::gRect.Get());
    if (copy.GetKind() != kAggEmpty) rect = copy.AsFixedRect();
  }
  // Equal opposite sides mean no area. The replacement, 32 wide and 50 high, is also written back
  // to the properties, so that the SetProperties call in CreateFromProperties does not bring the
  // flat rectangle back.
  if (rect.left == rect.right || rect.top == rect.bottom) {
    rect = kFlatCaretRect;
    props.EntryByAtom(property_names::gRect.Get()) = CAgg(rect);
  }
  return rect;
}

}  // namespace

SXAtom SymbolForText(const TextString* text) {
  const std::int32_t count = text == nullptr ? 0 : TextString::GetCharCount(text);
  if (count == 0) return pdf_names::gNone.Get();
  const SXAtom first = ClassOf(TextString::GetCharAt(text, 0));
  // One character of another class decides for "None": a line feed with a carriage return still
  // gives "P", a line feed with a blank does not.
  for (std::int32_t i = 1; i < count; ++i)
    if (ClassOf(TextString::GetCharAt(text, i)) != first) return pdf_names::gNone.Get();
  return first;
}

CPDCaret::CPDCaret(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype),
      pendingSymbol_(GetCaretSymbol()) {}

// The stored symbol starts as pending, so the first drawing shows it and only later forced ones
// read the contents.
CPDCaret::CPDCaret(std::int32_t pageHint, PDAnnot handle)
    : CPDAnnotImpl(pageHint, handle), pendingSymbol_(GetCaretSymbol()) {}

SXAtom CPDCaret::GetCaretSymbol() { return GetNameKey(gSymbolKey.Get(), pdf_names::gNone.Get()); }

void CPDCaret::SetCaretSymbol(SXAtom symbol) {
  SetNameKey(gSymbolKey.Get(), symbol, pdf_names::gNone.Get());
}

void CPDCaret::DeriveCaretSymbol() {
  CTextStringPtr text(TextString::NewWithLength(0, kTextUnicode));
  GetContents(text.get());
  SetCaretSymbol(SymbolForText(text.get()));
}

void CPDCaret::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  const SXAtom name = gSymbolProperty.Get();
  // For this single key the whole aggregate becomes the value; for all keys it is a dictionary
  // that gets an entry.
  if (key == name) *props = CAgg(GetCaretSymbol());
  if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(name)))
    props->EntryByAtom(name) = CAgg(GetCaretSymbol());
}

void CPDCaret::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const SXAtom name = gSymbolProperty.Get();
  CAgg* value = nullptr;
  if (key == name) value = props;
  if (key == kAllKeys && props->HasEntryByAtom(name)) value = &props->EntryByAtom(name);
  if (value == nullptr || value->GetKind() == kAggEmpty) return;
  // Pending keeps the next forced drawing from deriving over the script's choice; the dirty flag
  // below lets an unforced one go ahead.
  pendingSymbol_ = value->AsAtom();
  SetCaretSymbol(pendingSymbol_);
  SetAppearanceDirty();
}

std::unique_ptr<CPDAnnotImpl> CPDCaretImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                        CAgg& props) {
  auto impl = std::make_unique<CPDCaret>(doc, NewCaretRect(props), subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  return impl;
}

}  // namespace vidadi
