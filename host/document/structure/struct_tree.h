#pragma once
// Reading the logical structure tree of a tagged document: an element's
// kids as the PDF standard lets /K spell them, and the parent tree that
// leads from a page's marked content back to its elements.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <vector>

namespace verdant {

struct StructKid {
  enum class Kind { kElement, kMarkedContent, kObjectRef, kUnknown };
  Kind kind = Kind::kUnknown;
  /// kElement: the element; kObjectRef: the object referred to.
  QPDFObjectHandle object = QPDFObjectHandle::newNull();
  /// The page the kid lies on (its own /Pg, else its element's); null when
  /// the tree names none.
  QPDFObjectHandle page = QPDFObjectHandle::newNull();
  /// kMarkedContent: the id on that page.
  std::int32_t mcid = -1;
};

/// The kids of a structure element in order: an integer, a marked-content
/// reference, an object reference, an element, or an array of these.
/// Marked content of another stream than the page's (/Stm) is kUnknown.
std::vector<StructKid> KidsOfElement(QPDFObjectHandle element);

/// The element that marked content `mcid` of the page belongs to, by the
/// page's /StructParents entry in the structure tree's /ParentTree; null
/// when the document or the page is not tagged or names none.
QPDFObjectHandle ElementOfMarkedContent(QPDF& pdf, QPDFObjectHandle page, std::int32_t mcid);

}  // namespace verdant
