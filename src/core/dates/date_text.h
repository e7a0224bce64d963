#pragma once
// Dates written into the plug-in's text records and the host's texts.

#include "core/dates/date_formatting.h"
#include "core/text/text_string.h"
#include "verd_date.h"

namespace vidadi {

/// Empties out, gives it the picture's kind and writes the date by the
/// picture (see date_picture.h). Answers out.
TextString* FormatDateTimeByPicture(TextString* out, const DateTimeRec& date,
                                    const TextString* picture);

/// The date in a style as a new record (through a host text in the host's
/// encoding); empty when nothing could be formatted.
CTextStringPtr FormatDateTime(const DateTimeRec& date, DateStyle style);

/// Replaces the host text's characters with the date in a style.
void FormatDateTimeToHostText(const DateTimeRec& date, DateStyle style, SXText text);

}  // namespace vidadi
