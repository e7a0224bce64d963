#pragma once
// Reading the logical structure tree of a tagged document: an element's
// kids as the PDF standard lets /K spell them, and the parent tree that
// leads from a page's marked content back to its elements.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <string>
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
  /// kMarkedContent: the id on that page, or in `stream`.
  std::int32_t mcid = -1;
  /// kMarkedContent inside a form XObject (/Stm): the form; else null.
  QPDFObjectHandle stream = QPDFObjectHandle::newNull();
};

/// The kids of a structure element in order: an integer, a marked-content
/// reference, an object reference, an element, or an array of these.
/// Marked content of a form XObject (/Stm) carries its stream.
std::vector<StructKid> KidsOfElement(QPDFObjectHandle element);

/// The standard structure type an element stands for: its own /S when that
/// is a standard type, else where the structure tree's /RoleMap leads it.
/// A chain that ends on no standard type, loops or runs too long leaves the
/// element's own type. Empty when the element has no /S name.
std::string StandardTypeOf(QPDF& pdf, QPDFObjectHandle element);

/// The element that marked content `mcid` of the page (or of a form
/// stream's dictionary) belongs to, by its /StructParents entry in the structure tree's
/// /ParentTree; null when the document or the page is not tagged or names none.
QPDFObjectHandle ElementOfMarkedContent(QPDF& pdf, QPDFObjectHandle page, std::int32_t mcid);

}  // namespace verdant
