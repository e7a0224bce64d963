#pragma once
// PDF real numbers made from 16.16 values and from doubles.

#include <qpdf/QPDFObjectHandle.hh>

#include <string>

#include "verd_fixed.h"

namespace verdant {

/// A real with five decimals, which carry every 16.16 step to the nearest, and no trailing
/// zeros: "12.5", "-0.00002", "3". The same text as the PDF library's own fixed-decimal form,
/// without its stream formatting, which cost more than the rest of making the number.
QPDFObjectHandle FixedRealObject(Fixed value);
/// The text of that real.
std::string FixedRealText(Fixed value);

/// Gives a number's text, written without exponent as PDF has it, a point
/// when it has none and its size is beyond what readers take for an
/// integer: "10000000000000000000" would overflow every reader's integer,
/// "10000000000000000000.0" is a real they all read. Smaller whole numbers
/// stay as they are ("12").
std::string AsRealText(std::string text);

/// The shortest text without exponent that reads back as the same double,
/// as AsRealText makes it; empty when it would not fit the PDF's limits.
std::string ShortestRealText(double value);

}  // namespace verdant
