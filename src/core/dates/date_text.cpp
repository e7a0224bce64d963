/*
 * Carries formatted dates from C++ strings into the plug-in's TextString records and the host's
 * texts. The picture route works in UTF-16 and then takes on the picture's kind; the style routes
 * get single-byte text from FormatDateTimeText and build a host text from it in the host's
 * encoding.
 */
#include "core/dates/date_text.h"

#include <memory>
#include <string>

#include "core/dates/date_picture.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

struct TextDestroyer {
  void operator()(SXTextRec* text) const { gHost.sxExtra->DestroyText(text); }
};
using HostText = std::unique_ptr<SXTextRec, TextDestroyer>;

HostText TextOfBytes(const std::string& bytes) {
  return HostText(gHost.sxExtra->TextFromScriptBytes(bytes.c_str(), gHost.pdModel->HostEncoding()));
}

}  // namespace

TextString* FormatDateTimeByPicture(TextString* out, const DateTimeRec& date,
                                    const TextString* picture) {
  std::u16string units;
  const std::int32_t count = TextString::GetCharCount(picture);
  for (std::int32_t i = 0; i < count; ++i)
    units.push_back(static_cast<char16_t>(TextString::GetCharAt(picture, i)));
  const std::u16string written = FormatDatePicture(date, units);
  // The length is in bytes, so ten units are passed as 20. out is written before the picture's
  // kind is read below, so the two should be separate records.
  TextString::SetUnicode(out, written.c_str(),
                         static_cast<std::int32_t>(written.size() * sizeof(char16_t)));
  if (written.empty())
    TextString::SetCText(out, nullptr, TextString::GetKind(picture));
  else
    TextString::ConvertTo(out, TextString::GetKind(picture));
  return out;
}

CTextStringPtr FormatDateTime(const DateTimeRec& date, DateStyle style) {
  // Every style writes single-byte text here, the viewer's dates included.
  const std::string text = FormatDateTimeText(date, style);
  if (text.empty()) return CTextStringPtr();
  // release() keeps HostText from destroying a text that the new record has taken over.
  return CTextStringPtr::TakeHostText(TextOfBytes(text).release());
}

void FormatDateTimeToHostText(const DateTimeRec& date, DateStyle style, SXText text) {
  // Emptied first, so the old characters are gone even when the formatting below raises an error
  // or yields nothing.
  gHost.sxExtra->MakeTextEmpty(text);
  const std::string bytes = FormatDateTimeText(date, style);
  if (bytes.empty()) return;
  const HostText written = TextOfBytes(bytes);
  gHost.sxExtra->AppendText(text, written.get());
}

}  // namespace vidadi
