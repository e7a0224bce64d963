/*
 * Decides whether a value may go into a date property, for one assigned value (IsAnnotDateProperty
 * with IsDateValue) or for a whole dictionary (FirstNonDateEntry).
 */
#include "script/annots/annot_date_values.h"

#include <cstring>

#include "core/dates/pdf_date_parser.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"

namespace vidadi {

bool IsAnnotDateProperty(const char* name) {
  return name != nullptr && (std::strcmp(name, property_names::gModDate.key()) == 0 ||
                             std::strcmp(name, property_names::gCreationDate.key()) == 0);
}

bool IsDateValue(const CAgg& value) {
  if (value.GetKind() == kAggDate) return true;
  if (value.GetKind() != kAggText && value.GetKind() != kAggHostText) return false;
  // The copy keeps the caller's value out of the conversion to PDF text.
  CAgg copy(value);
  const CTextStringPtr bytes(TextString::CloneAs(copy.AsTextString(), kTextPDF));
  DateTimeRec date{};
  return bytes.get() != nullptr && ParseDateString(TextString::GetBytes(bytes.get()), date);
}

const char* FirstNonDateEntry(CAgg& props) {
  if (props.GetKind() != kAggAtomDict) return nullptr;
  for (CachedAtom* key : {&property_names::gModDate, &property_names::gCreationDate}) {
    if (!props.HasEntryByAtom(key->Get())) continue;
    const CAgg& value = props.EntryByAtom(key->Get());
    // An empty value passes here, though IsDateValue alone refuses it; when both dates are wrong,
    // gModDate is the one named.
    if (value.GetKind() != kAggEmpty && !IsDateValue(value)) return key->key();
  }
  return nullptr;
}

}  // namespace vidadi
