// The host's numbered preferences: one typed access per number, chosen by
// the type name the host declares for it.
#include <cstring>
#include <string>

#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"

namespace vidadi {

namespace {

// The host's type of each number, as it declares it ("" for numbers it
// leaves unassigned).
constexpr const char* kTypeNames[CVXPrefMgr::kHostPrefCount] = {
    // clang-format off
    "SXInt32", "SXBool", "SXBool", "SXBool", "SXBool", "SXBool", "PDPageMode", "SXFixed",  // 0-7
    "VXZoomType", "SXBool", "SXBool", "SXInt32", "PDSubstFontPref", "SXBool", "SXBool", "SXInt32",  // 8-15
    "SXBool", "SXBool", "SXBool", "PDColorValueRec", "char*", "SXFixed", "SXBool", "PDColorValueRec",  // 16-23
    "", "SXFixed", "SXInt32", "SXInt32", "SXBool", "SXInt32", "SXBool", "SXFixed",  // 24-31
    "SXInt32", "char*", "SXBool", "SXInt32", "SXInt32", "", "SXInt32", "PageUnitsType",  // 32-39
    "char*", "SXInt32", "char*", "char*", "char*", "char*", "PDColorValueRec", "SXBool",  // 40-47
    "SXBool", "SXInt32", "SXInt32", "SXPathName", "PDLayoutMode", "SXBool", "SXInt32", "SXBool",  // 48-55
    "SXBool", "char*", "SXBool", "SXBool", "SXInt32", "SXBool", "SXBool", "SXBool",  // 56-63
    "SXBool", "SXBool", "SXBool", "SXBool", "SXBool", "SXBool", "SXBool", "SXExtensionEncryptedDigitalCertificateRec",  // 64-71
    "SXBool", "SXBool", "void*", "SXBool", "SXBool", "char*", "SXBool", "SXBool",  // 72-79
    "SXBool", "SXBool", "SXBool", "SXBool", "SXBool", "SXInt32", "SXInt32", "SXInt32",  // 80-87
    "SXBool", "SXUns32", "SXUns32", "char*", "char*", "char*", "SXBool", "SXBool",  // 88-95
    "SXBool", "SXBool", "SXUns32", "SXBool", "SXUns32", "SXBool", "char*", "SXUns32",  // 96-103
    "SXBool", "SXBool", "SXInt32", "SXInt32", "SXBool", "SXBool", "char*", "char*",  // 104-111
    "SXInt32", "SXBool", "PDColorValueRec", "PDColorValueRec", "SXBool", "SXBool", "SXFixed", "SXFixed",  // 112-119
    "SXInt32", "PDColorValueRec", "SXFixed", "SXFixed", "PDColorValueRec", "SXBool", "SXBool", "SXBool",  // 120-127
    "char*", "SXInt32", "SXBool", "SXBool", "SXBool", "SXFixed", "SXBool", "SXBool",  // 128-135
    "SXBool", "SXBool", "SXInt32", "SXBool", "SXBool", "SXInt32", "SXBool", "SXInt32",  // 136-143
    "SXInt32", "SXBool", "SXBool", "SXBool", "SXBool", "SXBool", "SXBool", "SXBool",  // 144-151
    "SXInt32", "SXBool", "SXBool", "SXBool", "SXInt32",  // 152-156
    // clang-format on
};

// Fetches the host's answer for one number. The caller picks the field that fits the type: number,
// color or text. A text answer belongs to the caller, who must free it.
VerdPrefValue Read(std::uint8_t number) {
  VerdPrefValue read;
  gHost.verdView->GetPrefById(static_cast<VerdPrefId>(number), &read);
  return read;
}

void Write(std::uint8_t number, const VerdPrefValue& value) {
  gHost.verdView->SetPrefById(static_cast<VerdPrefId>(number), &value);
}

// Like the other converters, it serves both directions: with read set it fills value from the
// host, otherwise it writes value to the host under the type given in wire.
void ConvertBoolPref(CAgg& value, std::uint8_t number, bool read, VerdPrefType wire) {
  if (read) {
    // Any nonzero number counts as true, while a write sends exactly 1 or 0.
    value = CAgg(Read(number).number != 0);
    return;
  }
  CAgg copy = value;
  Write(number, VerdPrefValue{.type = wire, .number = copy.AsBool() ? 1 : 0});
}

// Serves the plain integers and also the zoom, page mode and layout mode types. They differ only
// in wire, which tells the host what kind of number it is getting.
void ConvertIntegerPref(CAgg& value, std::uint8_t number, bool read, VerdPrefType wire) {
  if (read) {
    value = CAgg(Read(number).number);
    return;
  }
  CAgg copy = value;
  Write(number, VerdPrefValue{.type = wire, .number = copy.AsInt()});
}

void ConvertFixedPref(CAgg& value, std::uint8_t number, bool read, VerdPrefType wire) {
  if (read) {
    // The host answers 16.16; callers see its single-precision value.
    const float converted = gHost.support->FixedToFloat(Fixed::FromRaw(Read(number).number));
    value = CAgg(static_cast<double>(converted));
    return;
  }
  CAgg copy = value;
  // The value is narrowed to single precision and then to steps of 1/65536, so a number between
  // two steps does not read back exactly as written.
  const Fixed fixed = gHost.support->FloatToFixed(static_cast<float>(copy.AsDouble()));
  Write(number, VerdPrefValue{.type = wire, .number = fixed.raw});
}

void ConvertColorPref(CAgg& value, std::uint8_t number, bool read, VerdPrefType wire) {
  if (read) {
    const VerdPrefColor color = Read(number).color;
    ColorValue converted;
    converted.space = static_cast<std::uint8_t>(color.space);
    // Four components are copied whatever the color space is, here and in the write below.
    for (int i = 0; i < 4; ++i) converted.components[i] = color.components[i];
    value = CAgg(converted);
    return;
  }
  CAgg copy = value;
  const ColorValue& color = copy.AsColor();
  VerdPrefValue written{.type = wire};
  written.color.space = color.space;
  for (int i = 0; i < 4; ++i) written.color.components[i] = color.components[i];
  Write(number, written);
}

void ConvertStringPref(CAgg& value, std::uint8_t number, bool read, VerdPrefType wire) {
  if (read) {
    VerdPrefValue answered = Read(number);
    // The host's text must be copied into a record before the next line frees it; the value is
    // then made from the record.
    const CTextStringPtr text(TextString::Create(answered.text, kTextHostScript));
    gHost.support->Free(answered.text);
    value = CAgg(text.get());
    return;
  }
  CAgg copy = value;
  const CTextStringPtr text(TextString::CloneAs(copy.AsTextString(), kTextHostScript));
  Write(number, VerdPrefValue{.type = wire, .text = text->bytes});
}

// Stands in for types without a row in kConverters. A read gives an empty value and a write does
// nothing. Number 51, declared as SXPathName, ends up here, as does number 24 with its empty name.
void ConvertUnsupportedPref(CAgg& value, std::uint8_t, bool read, VerdPrefType) {
  if (read) value.Clear();
}

// Pairs a type name, spelled without spaces, with its converter and the type sent to the host.
// Several names share one converter; the small integer types are sent as Int32.
struct ConverterRow {
  const char* typeName;
  CVXPrefMgr::Converter converter;
};

// Searched in this order. No host number holds an atom, so atoms have no row.
const ConverterRow kConverters[] = {
    {"SXBool", {&ConvertBoolPref, kVerdPrefTypeBool}},
    {"PDColorValueRec", {&ConvertColorPref, kVerdPrefTypeColor}},
    {"SXFixed", {&ConvertFixedPref, kVerdPrefTypeFixed}},
    {"SXInt8", {&ConvertIntegerPref, kVerdPrefTypeInt32}},
    {"SXUns8", {&ConvertIntegerPref, kVerdPrefTypeInt32}},
    {"SXInt16", {&ConvertIntegerPref, kVerdPrefTypeInt32}},
    {"SXUns16", {&ConvertIntegerPref, kVerdPrefTypeInt32}},
    {"SXInt32", {&ConvertIntegerPref, kVerdPrefTypeInt32}},
    {"SXUns32", {&ConvertIntegerPref, kVerdPrefTypeUns32}},
    {"VXZoomType", {&ConvertIntegerPref, kVerdPrefTypeZoomType}},
    {"PDPageMode", {&ConvertIntegerPref, kVerdPrefTypePageMode}},
    {"PDLayoutMode", {&ConvertIntegerPref, kVerdPrefTypeLayoutMode}},
    {"char*", {&ConvertStringPref, kVerdPrefTypeText}},
};

// Counts bytes looked at, including the skipped ones, and not bytes kept.
constexpr std::size_t kTypeNameLimit = 255;

}  // namespace

// Strips the name first and then looks for an exact, case-sensitive match, so "char *" finds the
// "char*" row. A null name is treated as empty and gets the unsupported converter.
CVXPrefMgr::Converter CVXPrefMgr::ConverterForType(const char* typeName) {
  std::string name;
  for (std::size_t i = 0; typeName != nullptr && typeName[i] != '\0' && i < kTypeNameLimit; ++i) {
    const char c = typeName[i];
    // Drops the space and the bytes from tab to carriage return (9 to 13); other control bytes
    // stay in the name.
    if (c != ' ' && (c < '\t' || c > '\r')) name += c;
  }
  for (const ConverterRow& row : kConverters)
    if (name == row.typeName) return row.converter;
  return {&ConvertUnsupportedPref, kVerdPrefTypeNone};
}

// Must run before any numbered access, because accessors_ starts out with null function pointers.
// Should kHostPrefCount grow past the listed names, the remaining table slots are null and resolve
// to the unsupported converter.
void CVXPrefMgr::FillAccessors() {
  for (int number = 0; number < kHostPrefCount; ++number)
    accessors_[number] = ConverterForType(kTypeNames[number]);
}

// Shares scratch_ with ReadHostPref, so a call to either one replaces the result of the other.
CAgg& CVXPrefMgr::GetHostPrefById(std::uint8_t number) {
  scratch_.Clear();
  // The parameter can hold up to 255, and a number from kHostPrefCount up would index past the end
  // of accessors_.
  if (number < kHostPrefCount) {
    const Converter& converter = accessors_[number];
    converter.access(scratch_, number, true, converter.wire);
  }
  return scratch_;
}

void CVXPrefMgr::SetHostPrefById(std::uint8_t number, const CAgg& value) {
  if (number < kHostPrefCount) {
    const Converter& converter = accessors_[number];
    // The converters take a changeable reference because they also read into it; the copy keeps
    // the caller's value constant.
    CAgg copy = value;
    converter.access(copy, number, false, converter.wire);
  }
  // Reached only when the converter returned normally; a host error thrown by the write leaves
  // before any observer is told.
  NotifyHostPrefById(number);
}

}  // namespace vidadi
