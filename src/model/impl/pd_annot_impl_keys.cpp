// Typed accessors of annotation dictionary entries. A setter does nothing
// when the value is unchanged; otherwise it removes an entry equal to the
// default, stores any other value, and tells will-change and did-change.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>

#include "core/color/color_value_ops.h"
#include "core/dates/date_formatting.h"
#include "core/dates/pdf_date_parser.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "model/impl/annot_keys.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

namespace {

/// Brackets one entry write with the host's change notifications.
class StEntryChange {
 public:
  StEntryChange(PDAnnot annot, SXAtom key) : annot_(annot), key_(key) {
    gHost.pdModel->NotifyAnnotWillChange(annot_, key_);
  }
  ~StEntryChange() noexcept(false) {
    if (std::uncaught_exceptions() == 0) gHost.pdModel->NotifyAnnotDidChange(annot_, key_, 0);
  }
  StEntryChange(const StEntryChange&) = delete;
  StEntryChange& operator=(const StEntryChange&) = delete;

 private:
  PDAnnot annot_;
  SXAtom key_;
};

/// Gives back a handle of a direct object (a text, an array) once it is
/// stored or read: the host keeps every direct object it hands out until
/// then, also after a later change dropped it from the dictionary.
void LetGo(ZilObj value) {
  if (!gHost.zil->IsIndirect(value)) gHost.zil->DestroyObject(value);
}

void PutAndLetGo(ZilObj dict, SXAtom key, ZilObj value) {
  gHost.zil->DictPut(dict, key, value);
  LetGo(value);
}

void RemoveEntry(ZilObj dict, SXAtom key) {
  if (gHost.zil->DictHasKey(dict, key)) gHost.zil->DictRemove(dict, key);
}

/// The common rule of the setters, once the values compare unequal.
/// `made` tells a text or an array, whose handle is given back once stored,
/// from a number, whose handle holds nothing.
template <typename MakeObject>
void StoreOrRemove(PDAnnot annot, ZilObj dict, SXAtom key, bool isDefault, MakeObject make,
                   bool made = false) {
  const StEntryChange change(annot, key);
  if (isDefault)
    RemoveEntry(dict, key);
  else if (made)
    PutAndLetGo(dict, key, make());
  else
    gHost.zil->DictPut(dict, key, make());
}

// An absent date reads with every field -1.
constexpr DateTimeRec kAbsentDate{-1, -1, -1, -1, -1, -1, -1, -1, -1};

}  // namespace

// Entries of the wrong type, as other programs write them, read as absent.

Fixed CPDAnnotImpl::GetFixedKey(SXAtom key, Fixed fallback) {
  const ZilObj entry = gHost.zil->DictGet(GetObject(), key);
  const std::int32_t type = gHost.zil->ObjectType(entry);
  if (type != kZilInteger && type != kZilFixed) return fallback;
  return gHost.zil->FixedValueOf(entry);
}

bool CPDAnnotImpl::SetFixedKey(SXAtom key, Fixed value, Fixed fallback) {
  if (GetFixedKey(key, fallback) == value) return false;
  StoreOrRemove(annot_, GetObject(), key, value == fallback,
                [&] { return gHost.zil->NewFixed(GetZilDoc(), false, value); });
  return true;
}

std::int32_t CPDAnnotImpl::GetIntKey(SXAtom key, std::int32_t fallback) {
  const ZilObj entry = gHost.zil->DictGet(GetObject(), key);
  const std::int32_t type = gHost.zil->ObjectType(entry);
  if (type == kZilFixed) {
    const double real = gHost.zil->RealValue(entry);
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return std::isnan(real) ? fallback : static_cast<std::int32_t>(std::clamp(real, kLow, kHigh));
  }
  if (type != kZilInteger) return fallback;
  return static_cast<std::int32_t>(gHost.zil->IntegerValue(entry));
}

bool CPDAnnotImpl::SetIntKey(SXAtom key, std::int32_t value, std::int32_t fallback) {
  if (GetIntKey(key, fallback) == value) return false;
  StoreOrRemove(annot_, GetObject(), key, value == fallback,
                [&] { return gHost.zil->NewInteger(GetZilDoc(), false, value); });
  return true;
}

bool CPDAnnotImpl::GetBoolKey(SXAtom key, bool fallback) {
  const ZilObj entry = gHost.zil->DictGet(GetObject(), key);
  if (gHost.zil->ObjectType(entry) != kZilBoolean) return fallback;
  return gHost.zil->BoolValue(entry);
}

bool CPDAnnotImpl::SetBoolKey(SXAtom key, bool value, bool fallback) {
  if (GetBoolKey(key, fallback) == value) return false;
  StoreOrRemove(annot_, GetObject(), key, value == fallback,
                [&] { return gHost.zil->NewBool(GetZilDoc(), false, value); });
  return true;
}

SXAtom CPDAnnotImpl::GetNameKey(SXAtom key, SXAtom fallback) {
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, key)) return fallback;
  const ZilObj entry = gHost.zil->DictGet(dict, key);
  if (gHost.zil->ObjectType(entry) == kZilName) return gHost.zil->NameValue(entry);
  // Another kind of entry is taken by its text, as writers sometimes store
  // a string where a name belongs.
  CTextStringPtr text(TextString::FromZilObj(entry));
  TextString::ConvertTo(text.get(), kTextPDF);
  return gHost.core->InternAtom(text.CStr());
}

bool CPDAnnotImpl::SetNameKey(SXAtom key, SXAtom value, SXAtom fallback) {
  if (GetNameKey(key, fallback) == value) return false;
  StoreOrRemove(annot_, GetObject(), key, value == fallback,
                [&] { return gHost.zil->NewName(GetZilDoc(), false, value); });
  return true;
}

void CPDAnnotImpl::GetColorKey(SXAtom key, ColorValue& out, const ColorValue* fallback) {
  const ZilObj dict = GetObject();
  if (gHost.zil->DictHasKey(dict, key)) {
    const ZilObj entry = gHost.zil->DictGet(dict, key);
    const bool read = FromZilArray(entry, out) != nullptr;
    LetGo(entry);
    if (read) return;
  }
  if (fallback != nullptr)
    out = *fallback;
  else
    SetColorValue(out, kColorNone, Fixed{}, Fixed{}, Fixed{}, Fixed{});
}

bool CPDAnnotImpl::SetColorKey(SXAtom key, const ColorValue& value, const ColorValue* fallback) {
  ColorValue current{};
  GetColorKey(key, current, fallback);
  if (ColorValuesEqual(&current, &value)) return false;
  // Without a default nothing equals it: a colour is never removed.
  StoreOrRemove(
      annot_, GetObject(), key, fallback != nullptr && ColorValuesEqual(&value, fallback),
      [&] { return ToZilArray(GetZilDoc(), value); }, true);
  return true;
}

void CPDAnnotImpl::GetTextKey(SXAtom key, TextString* out, const TextString* fallback) {
  TextString::SetCText(out, nullptr, kTextPDF);
  // A missing entry reads as null, as does a null one: both take the fallback.
  const ZilObj entry = gHost.zil->DictGet(GetObject(), key);
  if (gHost.zil->ObjectType(entry) != kZilNull) {
    TextString::SetFromZilObj(out, entry);
    LetGo(entry);
  } else if (fallback != nullptr) {
    *out = *fallback;
  }
}

bool CPDAnnotImpl::SetTextKey(SXAtom key, TextString* value, const TextString* fallback) {
  CTextStringPtr current(TextString::Create(nullptr, kTextPDF));
  GetTextKey(key, current.get(), fallback);
  CTextStringPtr empty(TextString::Create(nullptr, kTextPDF));
  const TextString* given = value != nullptr ? value : empty.get();
  if (TextString::Compare(current.get(), given) == 0) return false;
  const bool fallbackEmpty = fallback == nullptr || TextString::IsEmpty(fallback);
  const bool remove = (TextString::IsEmpty(given) && fallbackEmpty) ||
                      (fallback != nullptr && TextString::Compare(given, fallback) == 0);
  StoreOrRemove(
      annot_, GetObject(), key, remove,
      [&] {
        TextString* written = value != nullptr ? value : empty.get();
        TextString::ConvertTo(written, kTextByMark);
        return gHost.zil->NewString(GetZilDoc(), false, TextString::GetBytes(written),
                                    static_cast<std::size_t>(TextString::GetLength(written)));
      },
      true);
  return true;
}

void CPDAnnotImpl::GetDateKey(SXAtom key, DateTimeRec& out) {
  out = kAbsentDate;
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, key)) return;
  CTextStringPtr text(TextString::FromZilObj(gHost.zil->DictGet(dict, key)));
  TextString::ConvertTo(text.get(), kTextPDF);
  if (!ParseDateString(text.CStr(), out)) out = kAbsentDate;
}

bool CPDAnnotImpl::SetDateKey(SXAtom key, const DateTimeRec* date) {
  const ZilObj dict = GetObject();
  const bool present = gHost.zil->DictHasKey(dict, key);
  std::string text;
  // An absent or unreadable date read back is no date to store.
  if (date != nullptr && date->year < 0) return false;
  if (date != nullptr) {
    // Equal when the stored text would not change: a read-back record
    // differs from the one written in fields the text does not hold (the
    // day of the week).
    text = FormatDateTimeText(*date, DateStyle::kPDFWithZone);
    if (present) {
      CTextStringPtr current(TextString::FromZilObj(gHost.zil->DictGet(dict, key)));
      TextString::ConvertTo(current.get(), kTextPDF);
      if (text == current.CStr()) return false;
    }
  } else if (!present) {
    return false;
  }
  const StEntryChange change(annot_, key);
  if (date == nullptr)
    RemoveEntry(dict, key);
  else
    PutAndLetGo(dict, key, gHost.zil->NewString(GetZilDoc(), false, text.data(), text.size()));
  return true;
}

namespace {

// The pass now running (0: none) and how deeply passes are nested.
std::uint32_t gRectPass = 0;
std::uint32_t gRectPassSerial = 0;
int gRectPassDepth = 0;

}  // namespace

CPDAnnotImpl::StRectPass::StRectPass() {
  if (gRectPassDepth++ == 0) {
    gRectPass = ++gRectPassSerial;
    if (gRectPass == 0) gRectPass = ++gRectPassSerial;  // 0 stays "nothing kept"
  }
}

CPDAnnotImpl::StRectPass::~StRectPass() {
  if (--gRectPassDepth == 0) gRectPass = 0;
}

void CPDAnnotImpl::ForgetKnownRect() {
  knownRect_.pass = 0;
  knownRD_.pass = 0;
}

CPDAnnotImpl::KnownRect* CPDAnnotImpl::KnownRectSlot(SXAtom key) {
  if (key == annot_keys::gRect.Get()) return &knownRect_;
  if (key == annot_keys::gRD.Get()) return &knownRD_;
  return nullptr;
}

void CPDAnnotImpl::KeepRect(SXAtom key, const DoubleRect* value) {
  KnownRect* slot = gRectPass != 0 ? KnownRectSlot(key) : nullptr;
  if (slot == nullptr) return;
  slot->pass = gRectPass;
  slot->present = value != nullptr;
  slot->value = value != nullptr ? *value : DoubleRect{};
}

bool CPDAnnotImpl::GetRectKey(SXAtom key, DoubleRect& out) {
  out = DoubleRect{};
  if (gRectPass != 0) {
    const KnownRect* slot = KnownRectSlot(key);
    if (slot != nullptr && slot->pass == gRectPass) {
      out = slot->value;
      return slot->present;
    }
  }
  // A missing key reads as the null object, which is no array either.
  const ZilObj array = gHost.zil->DictGet(GetObject(), key);
  if (gHost.zil->ObjectType(array) != kZilArray) {
    KeepRect(key, nullptr);
    return false;
  }
  std::array<double, 4> numbers{};
  bool numeric = gHost.zil->ElementCount(array) >= 4;
  for (std::int32_t i = 0; numeric && i < 4; ++i) {
    const ZilObj number = gHost.zil->ArrayGet(array, i);
    const std::int32_t type = gHost.zil->ObjectType(number);
    numeric = type == kZilInteger || type == kZilFixed;
    if (numeric) numbers[static_cast<std::size_t>(i)] = gHost.zil->RealValue(number);
  }
  LetGo(array);
  if (!numeric) {
    KeepRect(key, nullptr);
    return false;
  }
  out.left = numbers[0];
  out.bottom = numbers[1];
  out.right = numbers[2];
  out.top = numbers[3];
  KeepRect(key, &out);
  return true;
}

bool CPDAnnotImpl::SetRectKey(SXAtom key, const DoubleRect* rect) {
  DoubleRect current{};
  const bool present = GetRectKey(key, current);
  return SetRectKeyOver(key, rect, present ? &current : nullptr);
}

bool CPDAnnotImpl::SetRectKeyOver(SXAtom key, const DoubleRect* rect, const DoubleRect* current) {
  const ZilObj dict = GetObject();
  if (rect == nullptr) {
    if (!gHost.zil->DictHasKey(dict, key)) return false;
    gHost.zil->DictRemove(dict, key);
    KeepRect(key, nullptr);
    return true;
  }
  DoubleRect value = *rect;
  if (key != annot_keys::gRD.Get()) value.Normalize();  // margins keep their signs
  if (current != nullptr && *current == value) return false;
  const StEntryChange change(annot_, key);
  // One call makes the array and its numbers, as four NewReal calls would write them.
  const double numbers[] = {value.left, value.bottom, value.right, value.top};
  PutAndLetGo(dict, key, gHost.zil->NewRealArray(GetZilDoc(), false, numbers, 4));
  KeepRect(key, &value);  // before the did-change notice, whose listeners may change it again
  return true;
}

}  // namespace vidadi
