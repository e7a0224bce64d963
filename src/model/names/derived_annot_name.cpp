/*
 * Feeds the page index, subtype, rectangle and five text entries of an annotation dictionary into
 * one running 64-bit digest and prints it behind a fixed prefix. The order of the Add calls, the
 * scale and the constants are all part of the result: change one, and names made in earlier runs
 * no longer match.
 */
#include "model/names/derived_annot_name.h"

#include <cstdio>

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

namespace {

constexpr const char* kPrefix = "unnamed-";
// FNV-1a, 64 bits: a stable digest, not a secure one; nothing relies on it being hard to forge.
constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;
// Rectangles are read to a hundredth of a point: finer digits differ between writers of one file.
constexpr double kRectScale = 100.0;

class Digest {
 public:
  void Add(std::string_view bytes) {
    for (const char byte : bytes) {
      value_ ^= static_cast<unsigned char>(byte);
      value_ *= kPrime;
    }
    // A separator, so that ("ab", "c") and ("a", "bc") differ.
    value_ ^= 0xff;
    value_ *= kPrime;
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = kOffsetBasis;
};

void AddString(Digest& digest, ZilObj dict, SXAtom key) {
  const ZilObj entry = gHost.zil->DictGet(dict, key);
  // A missing or non-string entry still adds an empty field, so the same text under "Contents" and
  // under "T" gives different digests.
  if (gHost.zil->ObjectType(entry) != kZilString) {
    digest.Add({});
    return;
  }
  std::string bytes(gHost.zil->StringValue(entry, nullptr, 0), '\0');
  gHost.zil->StringValue(entry, bytes.data(), bytes.size());
  digest.Add(bytes);
}

void AddRect(Digest& digest, ZilObj dict) {
  const ZilObj rect = gHost.zil->DictGet(dict, pdf_names::gRect.Get());
  const std::int32_t count =
      gHost.zil->ObjectType(rect) == kZilArray ? gHost.zil->ElementCount(rect) : 0;
  // A missing rectangle adds no field at all, elements past the fourth are ignored, and one that
  // is not a number counts as 0.
  for (std::int32_t i = 0; i < count && i < 4; ++i) {
    const ZilObj number = gHost.zil->ArrayGet(rect, i);
    const std::int32_t type = gHost.zil->ObjectType(number);
    const double value =
        type == kZilInteger || type == kZilFixed ? gHost.zil->RealValue(number) : 0.0;
    char text[32];
    // Both 72 and 72.004 give "7200", while 72.01 gives "7201".
    std::snprintf(text, sizeof text, "%.0f", value * kRectScale);
    digest.Add(text);
  }
}

}  // namespace

std::string DerivedAnnotName(ZilObj dict, std::int32_t page) {
  Digest digest;
  digest.Add(std::to_string(page));
  const ZilObj subtype = gHost.zil->DictGet(dict, pdf_names::gSubtype.Get());
  const char* type = gHost.zil->ObjectType(subtype) == kZilName
                         ? gHost.core->AtomText(gHost.zil->NameValue(subtype))
                         : nullptr;
  digest.Add(type != nullptr ? type : "");
  AddRect(digest, dict);
  for (CachedAtom* key : {&pdf_names::gContents, &pdf_names::gT, &pdf_names::gSubj,
                          &pdf_names::gCreationDate, &pdf_names::gM})
    AddString(digest, dict, key->Get());
  char text[24];
  // Zero-padded to 16 hex digits, so an unnumbered name has one fixed length.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
  return kPrefix + std::string(text);
}

// Only the prefix is compared, so a numbered name such as one ending in "-2" matches too.
bool IsDerivedAnnotName(std::string_view bytes) { return bytes.starts_with(kPrefix); }

}  // namespace vidadi
