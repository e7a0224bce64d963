/*
 * Converts between UTF-8 and UTF-16 by way of CHostText and builds the stamp dialogs' alerts.
 * Utf16OfHostText is the common last step of Utf16Of and TextOf. AlertStampString and
 * AlertExistingCategory end in AlertStampText, while ConfirmStampWarning builds its own alert
 * because it needs an answer.
 */
#include "features/stamps/dialogs/stamp_dialog_texts.h"

#include <cstring>

#include "core/host/host_error.h"
#include "core/text/host_text.h"
#include "ui/alerts/alert_builder.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

// 0x00A0 is the no-break space and 0x3000 the ideographic space, so Trimmed removes these too.
bool IsSpace(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f' ||
         unit == u'\v' || unit == 0x00A0 || unit == 0x3000;
}

std::u16string Utf16OfHostText(CHostText& text) {
  std::size_t count = 0;
  const char* bytes =
      text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  // The count is in bytes, two to a unit: 10 bytes give 5 units, and an odd last byte is dropped.
  std::u16string out(count / 2, u'\0');
  if (bytes != nullptr && count >= 2) std::memcpy(out.data(), bytes, out.size() * 2);
  while (!out.empty() && out.back() == u'\0') out.pop_back();
  return out;
}

CHostText HostTextOf(const std::u16string& text) {
  return CHostText(text.data(), text.size() * sizeof(char16_t), kUnicodeUTF16Native);
}

}  // namespace

std::u16string Utf16Of(const std::string& text) {
  CHostText host(text.c_str(), HostTextForm::kUnicode, kUnicodeUTF8);
  return Utf16OfHostText(host);
}

std::string Utf8Of(const std::u16string& text) {
  CHostText host = HostTextOf(text);
  std::size_t count = 0;
  const char* bytes = host.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, count);
}

std::u16string TextOf(StringId id) {
  CHostText text(id);
  return Utf16OfHostText(text);
}

// With two blanks before "ab" and one after, first stops at 2 and last at 4, which leaves two
// units. In a text of white space alone first reaches last and the answer is empty.
std::u16string Trimmed(const std::u16string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

void AlertStampText(VXDoc parent, const std::u16string& message, std::int32_t kind) {
  CHostText text = HostTextOf(message);
  // The text is released from its wrapper because kTaken hands it over to the alert.
  AlertNote(parent, text.release(), nullptr, kind, AlertOption::kNone, AlertText::kTaken);
}

void AlertStampString(VXDoc parent, StringId message, std::int32_t kind) {
  AlertStampText(parent, TextOf(message), kind);
}

void AlertExistingCategory(VXDoc parent, const std::u16string& category) {
  std::u16string message = TextOf(IDS_STAMPCREATE_NO_USE_EXISTING_CATEGORY);
  const std::u16string placeholder = u"%categoryname%";
  // Just the first placeholder is replaced; a message without one is shown as it is.
  if (const std::size_t at = message.find(placeholder); at != std::u16string::npos)
    message.replace(at, placeholder.size(), category);
  AlertStampText(parent, message, kVerdAlertCaution);
}

bool ConfirmStampWarning(VXDoc parent, StringId message) {
  constexpr std::int16_t kOK = 1;
  constexpr std::int16_t kCancel = 2;
  CHostText text(message);
  AlertBuilder builder;
  builder.AddButton(kOK);
  builder.AddButton(kCancel);
  builder.SetIconType(kVerdAlertCaution);
  builder.SetTitleId(IDS_WARNING);
  builder.SetMessage(text.release(), true);
  // An answer other than OK counts as a refusal.
  return builder.Show(parent) == kOK;
}

}  // namespace vidadi
