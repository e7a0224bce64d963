#include "core/agg/agg_dates.h"

#include "core/dates/date_formatting.h"
#include "core/dates/local_time.h"
#include "core/dates/pdf_date_parser.h"

namespace vidadi::agg_dates {

DateTimeRec FromSeconds(std::int64_t seconds) {
  DateTimeRec date{};
  DateTimeFromSeconds(date, static_cast<std::uint32_t>(seconds));
  return date;
}

void ParseInto(const TextString* text, DateTimeRec& date) {
  ParseDateString(TextString::GetBytes(text), date);
}

CTextStringPtr Format(const DateTimeRec& date) {
  return CTextStringPtr(
      TextString::Create(FormatDateTimeText(date, DateStyle::kPDF).c_str(), kTextPDF));
}

}  // namespace vidadi::agg_dates
