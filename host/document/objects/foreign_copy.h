#pragma once
// Copying an object of one qpdf document into another.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace verdant {

/// A copy in `out` of an object of another document. qpdf carries only
/// indirect objects across whole (with what they reach), so direct
/// dictionaries and arrays are copied item by item.
QPDFObjectHandle CopyIntoDocument(QPDF& out, QPDFObjectHandle value);

}  // namespace verdant
