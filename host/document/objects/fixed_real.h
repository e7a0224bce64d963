#pragma once
// PDF real numbers made from 16.16 values.

#include <qpdf/QPDFObjectHandle.hh>

#include "verd_fixed.h"

namespace verdant {

/// A real with five decimals, which carry every 16.16 step to the nearest, and no trailing
/// zeros: "12.5", "-0.00002", "3". The same text as the PDF library's own fixed-decimal form,
/// without its stream formatting, which cost more than the rest of making the number.
QPDFObjectHandle FixedRealObject(Fixed value);

}  // namespace verdant
