/*
 * Answers plug-in style calls about document structure: the kids and type of an element, the
 * element under a point, and the page element of a marked-content id. Each call resolves its
 * handle to a dictionary with its document, reads through the structure tree or the page's marked
 * areas, and wraps the result in handles again. The document itself is not changed.
 */
#include "structure_ops.h"

#include <string>

#include "atom_table.h"
#include "host_errors.h"
#include "model_ops.h"
#include "object_refs.h"
#include "page_element_ops.h"
#include "page_marks.h"
#include "struct_tree.h"

namespace verdant::structure {

namespace {

/// The dictionary of a handle, with its document.
ObjectRef DictOf(ZilObj obj, const char* operation) {
  ObjectRef ref = ResolveObject(obj, operation);
  // The document is tested first because the null object has none, and describing it needs a
  // wording of its own.
  if (ref.doc == nullptr || !ref.object.isDictionary())
    RaiseError(kErrBadParameter,
               std::string(operation) + ": " +
                   (ref.doc == nullptr ? "the null object" : DescribeObject(ref)) +
                   " is no dictionary");
  return ref;
}

// A null object becomes the empty handle, which is how these calls report that there is nothing to
// return.
ZilObj Wrap(LowLevelDocument& doc, QPDFObjectHandle object) {
  return object.isNull() ? ZilObj{} : WrapObject(doc, object);
}

SXAtom KindAtom(StructKid::Kind kind) {
  switch (kind) {
    case StructKid::Kind::kElement:
      return InternAtom("StructElem");
    case StructKid::Kind::kMarkedContent:
      return InternAtom("MC");
    case StructKid::Kind::kObjectRef:
      return InternAtom("OBJR");
    case StructKid::Kind::kUnknown:
      break;
  }
  return kNullAtom;
}

// The edges belong to the area, so a point on the border shared by two areas is covered by both.
bool Covers(const PageArea& area, double x, double y) {
  return !area.empty && x >= area.left && x <= area.right && y >= area.bottom && y <= area.top;
}

}  // namespace

std::int32_t StructKidCount(ZilObj element) {
  return GuardHostOp("PDSRead.StructKidCount", [&] {
    ObjectRef ref = DictOf(element, "PDSRead.StructKidCount");
    // Kids of unknown kind are counted as well, so the indexes from 0 to count - 1 match those of
    // GetStructKid.
    return static_cast<std::int32_t>(KidsOfElement(ref.object).size());
  });
}

SXAtom GetStructKid(ZilObj element, std::int32_t index, PDSKid* outKid) {
  constexpr const char* kOperation = "PDSRead.GetStructKid";
  return GuardHostOp(kOperation, [&] {
    // The record is cleared before the element is looked at, so a bad index or an unknown kid
    // leaves empty handles and the id -1.
    if (outKid == nullptr) RaiseError(kErrBadParameter, std::string(kOperation) + ": no kid");
    *outKid = {ZilObj{}, ZilObj{}, -1};
    ObjectRef ref = DictOf(element, kOperation);
    const std::vector<StructKid> kids = KidsOfElement(ref.object);
    if (index < 0 || static_cast<std::size_t>(index) >= kids.size()) return kNullAtom;
    const StructKid& kid = kids[static_cast<std::size_t>(index)];
    // A null atom can thus come from an index within range. A loop over the kids has to stop at
    // StructKidCount, not at the first null atom.
    if (kid.kind == StructKid::Kind::kUnknown) return kNullAtom;
    *outKid = {Wrap(*ref.doc, kid.object), Wrap(*ref.doc, kid.page), kid.mcid};
    return KindAtom(kid.kind);
  });
}

SXAtom StructElemType(ZilObj element) {
  return GuardHostOp("PDSRead.StructElemType", [&] {
    ObjectRef ref = DictOf(element, "PDSRead.StructElemType");
    // The name is returned as the element spells it; no role map is applied.
    QPDFObjectHandle type = ref.object.getKey("/S");
    return type.isName() ? NameAtom(type) : kNullAtom;
  });
}

ZilObj StructElemAtPoint(PDPage page, const FixedPoint* point) {
  constexpr const char* kOperation = "CoreTool.StructElemAtPoint";
  return GuardHostOp(kOperation, [&] {
    if (point == nullptr) RaiseError(kErrBadParameter, std::string(kOperation) + ": no point");
    ObjectRef ref = DictOf(pdmodel::PageObject(page), kOperation);
    // An untagged page is not read at all.
    if (!ref.doc->pdf().getRoot().getKey("/StructTreeRoot").isDictionary() ||
        !ref.object.getKey("/StructParents").isInteger())
      return ZilObj{};
    const double x = point->x.ToDouble();
    const double y = point->y.ToDouble();
    QPDFObjectHandle best = QPDFObjectHandle::newNull();
    double bestArea = 0;
    // Areas may nest, and the smallest one wins: at a point inside both a 200 by 100 area (20000)
    // and a 50 by 10 one (500), the second is chosen. Of equal areas the first with an element
    // stays.
    for (const auto& [mcid, area] : MarkedAreasOfPage(*ref.doc, ref.object)) {
      if (!Covers(area, x, y)) continue;
      const double size = (area.right - area.left) * (area.top - area.bottom);
      if (!best.isNull() && size >= bestArea) continue;
      // The parent tree is searched only for an area that would win. One without an element is
      // passed over and leaves `bestArea` alone, so a larger area that has an element can still be
      // found.
      QPDFObjectHandle element = ElementOfMarkedContent(ref.doc->pdf(), ref.object, mcid);
      if (element.isNull()) continue;
      best = element;
      bestArea = size;
    }
    return Wrap(*ref.doc, best);
  });
}

PDEElement AcquireElement(ZilObj page, std::int32_t mcid) {
  constexpr const char* kOperation = "PDFEditRead.AcquireElement";
  return GuardHostOp(kOperation, [&]() -> PDEElement {
    ObjectRef ref = DictOf(page, kOperation);
    // A dictionary without a /Type name is let through; only a name other than /Page is refused.
    if (ref.object.getKey("/Type").isName() && ref.object.getKey("/Type").getName() != "/Page")
      RaiseError(kErrBadParameter,
                 std::string(kOperation) + ": " + DescribeObject(ref) + " is no page");
    // This reference is valid only until the next call of MarkedAreasOfPage, so the area has to be
    // used before another page is read.
    const MarkedAreas& areas = MarkedAreasOfPage(*ref.doc, ref.object);
    const auto found = areas.find(mcid);
    // An id that is missing or paints nothing is an ordinary answer, nullptr, and raises no error.
    if (found == areas.end() || found->second.empty) return nullptr;
    return pdfedit::AdoptElement(found->second);
  });
}

// Takes back an element handed out by AcquireElement.
void ReleaseElement(PDEElement element) {
  GuardHostOp("PDFEditRead.ReleaseElement",
              [&] { pdfedit::ReleaseOwnElement(element, "PDFEditRead.ReleaseElement"); });
}

}  // namespace verdant::structure
