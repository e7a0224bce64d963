// The default appearance of text comments: font, size and colours in "DA".

#include "core/fonts/standard_fonts.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "model/impl/pd_annot_impl.h"
#include "model/textstate/default_appearance.h"

namespace vidadi {
namespace {

// Keeps the font, size and colours of a text comment together in one "DA" string, so none of them
// can be written alone. Each setter reads the string into a DefaultAppearance record, changes its
// own fields and writes the whole record back, which also marks the appearance dirty. A setter
// whose value is already held writes nothing.
constexpr float kSmallestFontSize = 4.0f;
constexpr float kLargestFontSize = 144.0f;

}  // namespace

bool CPDAnnotImpl::ReadDefaultAppearance(DefaultAppearance& out) {
  // Init runs first, so a false return still leaves the initial values in the record; the setters
  // ignore the result and build a new "DA" from them.
  out.Init();
  if (!gHost.zil->DictHasKey(GetObject(), pdf_names::gDA.Get())) return false;
  CTextStringPtr text(TextString::Create(nullptr, kTextPDF));
  GetTextKey(pdf_names::gDA.Get(), text.get(), nullptr);
  // A malformed "DA" still gives what it set before the fault.
  ParseDefaultAppearance(text.get(), out);
  return true;
}

void CPDAnnotImpl::WriteDefaultAppearance(const DefaultAppearance& record) {
  CTextStringPtr text(TextString::Create(nullptr, kTextPDF));
  record.Write(false, text.get());
  SetTextKey(pdf_names::gDA.Get(), text.get(), nullptr);
  SetAppearanceDirty();
}

SXAtom CPDAnnotImpl::GetDAFont() {
  DefaultAppearance record;
  // Without a "DA" the answer is the null atom, while the size and colour getters report the
  // initial values.
  if (!ReadDefaultAppearance(record)) return kNullAtom;
  return BaseFontFromResourceName(record.fontName);
}

void CPDAnnotImpl::SetDAFont(SXAtom baseFont) {
  if (baseFont == kNullAtom) return;
  DefaultAppearance record;
  ReadDefaultAppearance(record);
  const SXAtom resource = ResourceNameFromBaseFont(baseFont);
  if (resource == record.fontName) return;
  record.fontName = resource;
  WriteDefaultAppearance(record);
}

Fixed CPDAnnotImpl::GetDAFontSize() {
  DefaultAppearance record;
  ReadDefaultAppearance(record);
  return record.fontSize;
}

void CPDAnnotImpl::SetDAFontSize(Fixed size) {
  // Compared in single precision, as the size is shown to the user.
  if (size.raw != 0) {
    // Zero skips the limits and is kept as given. Otherwise 2 becomes 4 and 200 becomes 144 before
    // the comparison below, so asking for 200 when 144 is held writes nothing.
    const float points = gHost.support->FixedToFloat(size);
    if (points < kSmallestFontSize) size = Fixed::FromDouble(kSmallestFontSize);
    if (points > kLargestFontSize) size = Fixed::FromDouble(kLargestFontSize);
  }
  DefaultAppearance record;
  ReadDefaultAppearance(record);
  if (size == record.fontSize) return;
  record.fontSize = size;
  WriteDefaultAppearance(record);
}

void CPDAnnotImpl::GetDAColors(ColorValue* stroke, ColorValue* fill) {
  DefaultAppearance record;
  ReadDefaultAppearance(record);
  if (stroke != nullptr) *stroke = record.strokeColour;
  if (fill != nullptr) *fill = record.fillColour;
}

void CPDAnnotImpl::SetDAColors(const ColorValue* stroke, const ColorValue* fill) {
  DefaultAppearance record;
  ReadDefaultAppearance(record);
  bool changed = false;
  // A null pointer leaves that colour alone. Both colours share one flag, so changing both costs a
  // single write.
  const auto take = [&](const ColorValue* given, ColorValue& held) {
    if (given == nullptr || ColorValuesEqual(given, &held)) return;
    held = *given;
    changed = true;
  };
  take(stroke, record.strokeColour);
  take(fill, record.fillColour);
  if (changed) WriteDefaultAppearance(record);
}

}  // namespace vidadi
