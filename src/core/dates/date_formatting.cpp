/*
 * Turns a date record into text in one of the DateStyle forms. FormatDateTimeText picks the form:
 * the PDF and plain styles go through FormatDatePicture alone, while the viewer styles take their
 * text from the host's FormatDate. FormatDateTimeCText copies the same result into host memory for
 * callers that need a C string. Host texts and times are held in unique_ptr types, so each goes
 * back to the host by its matching call.
 */
#include "core/dates/date_formatting.h"

#include <cstring>
#include <memory>

#include "core/dates/date_picture.h"
#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

/// Owns a C text in host memory.
struct HostFreer {
  void operator()(char* text) const { gHost.support->Free(text); }
};
using HostCText = std::unique_ptr<char, HostFreer>;

std::string ViewerDate(const DateTimeRec& date) {
  const HostCText text(gHost.verdView->FormatDate(&date));
  return text ? std::string(text.get()) : std::string();
}

/// Owns a host time.
struct TimeDestroyer {
  void operator()(SXTimeRec* time) const { gHost.sxExtra->DestroyTime(time); }
};
using HostTime = std::unique_ptr<SXTimeRec, TimeDestroyer>;

/// The date moved into the local zone; unchanged when the host cannot move it.
DateTimeRec InLocalTime(const DateTimeRec& date) {
  if (date.offset == LocalUTCOffset()) return date;
  DateTimeRec local = date;
  const std::int32_t error = WarnOfHostError("turn the date into local time", "", [&] {
    const HostTime time(gHost.sxExtra->NewTime());
    gHost.sxExtra->SetTimeFromDate(time.get(), &date);
    gHost.sxExtra->TimeToLocal(time.get());
    gHost.sxExtra->DateOfTime(time.get(), &local);
  });
  // After an error, local may not hold a complete date, so the date goes back as it came, still in
  // its own zone.
  return error == 0 ? local : date;
}

/// The text for a date that was never known, when the strings have one.
bool IndeterminateDate(const DateTimeRec& date, std::string& text) {
  // Year and hour both have to be negative; a date that lacks just one of them still goes to the
  // viewer. An empty resource string answers false, so the caller falls through to ViewerDate.
  if (date.year >= 0 || date.hour >= 0) return false;
  constexpr std::size_t kBufferSize = 256;
  char buffer[kBufferSize];
  text = CopyLocalizedString(IDS_DATE_INDETERMINATE, buffer, sizeof buffer);
  return !text.empty();
}

}  // namespace

std::string FormatDateTimeText(const DateTimeRec& date, DateStyle style) {
  switch (style) {
    case DateStyle::kPDF:
      return FormatDatePicture(date, std::string_view("D:yyyymmddHHMMssZ"));
    case DateStyle::kPlain:
      return FormatDatePicture(date, std::string_view("yyyy.mm.dd HH:MM:ss Z"));
    case DateStyle::kViewerWithZone:
      // The space is a literal of the picture: it is written even when Z adds nothing, as for a
      // date with the local offset.
      return ViewerDate(date) + FormatDatePicture(date, std::string_view(" Z"));
    case DateStyle::kViewerLocal: {
      std::string unknown;
      if (IndeterminateDate(date, unknown)) return unknown;
      return ViewerDate(InLocalTime(date));
    }
    case DateStyle::kPDFWithZone:
      break;
  }
  return FormatDatePicture(date, std::string_view("D:yyyymmddHHMMssZZ"));
}

char* FormatDateTimeCText(const DateTimeRec& date, DateStyle style) {
  const std::string text = FormatDateTimeText(date, style);
  auto* copy = static_cast<char*>(gHost.support->Allocate(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace vidadi
