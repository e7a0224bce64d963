#pragma once
// How comment properties are spelled in the XFDF attributes of feed items:
// numbers, comma lists, points, colours, dates and flags. Reading never
// fails: a text of the wrong shape leaves the property as it was.

#include <string>
#include <vector>

#include "core/agg/agg.h"

namespace vidadi::rss_annot {

/// "%d" for an integer, "%f" for any other number; 16.16 values go through
/// single precision first. "" for what is no number.
std::string NumberText(const CAgg& value);
/// Every number of the value (arrays, points and rectangles flattened).
std::vector<std::string> NumberTexts(const CAgg& value);
/// The pieces joined with ",".
std::string JoinList(const std::vector<std::string>& pieces);
/// Split at ",", each piece trimmed, empty pieces dropped.
std::vector<std::string> SplitTrimmed(const std::string& text, char separator);
/// Decimal value of a text (atof: leading number, else 0).
double ParseNumber(const std::string& text);
/// An array of the numbers of a comma list (any count).
CAgg ParseNumberList(const std::string& text);
/// Exactly `count` numbers as an array, else false.
bool ParseExactly(const std::string& text, std::size_t count, CAgg& out);

/// "#rrggbb" of a colour; false for no colour. Each channel is rounded to
/// the nearest of 256 steps and held to 0..255, so a colour read from a
/// feed is written back with the same bytes.
bool FormatColor(const CAgg& color, std::string& out);
/// An empty text: no colour; "#" and six hex digits: that RGB colour; any
/// other text: a fresh colour (gray 0).
CAgg ParseColor(const std::string& text);

/// "D:yyyymmddHHMMss" and the zone as +HH'MM' (or Z).
std::string FormatDate(const CAgg& date);
/// A PDF date ("D:" optional) into `out`; false leaves it.
bool ParseDate(const std::string& text, CAgg& out);

/// The value as UTF-8 text ("" when absent or empty).
std::string TextOf(const CAgg& value);

}  // namespace vidadi::rss_annot
