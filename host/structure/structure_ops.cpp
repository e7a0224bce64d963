#include "host/structure/structure_ops.h"

#include <string>

#include "host/document/content/page_element_ops.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/structure/page_marks.h"
#include "host/structure/struct_tree.h"

namespace verdant::structure {

namespace {

/// The dictionary of a handle, with its document.
ObjectRef DictOf(ZilObj obj, const char* operation) {
  ObjectRef ref = ResolveObject(obj, operation);
  if (ref.doc == nullptr || !ref.object.isDictionary())
    RaiseError(kErrBadParameter,
               std::string(operation) + ": " +
                   (ref.doc == nullptr ? "the null object" : DescribeObject(ref)) +
                   " is no dictionary");
  return ref;
}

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

/// Whether the page's resources name XObjects, whose forms may be tagged.
bool PaintsForms(QPDFObjectHandle page) {
  QPDFObjectHandle resources = page.getKey("/Resources");
  if (!resources.isDictionary()) return false;
  QPDFObjectHandle xobjects = resources.getKey("/XObject");
  return xobjects.isDictionary() && !xobjects.getKeys().empty();
}

/// The page dictionary of a handle, for the marked-content lookups.
ObjectRef PageOf(ZilObj page, const char* operation) {
  ObjectRef ref = DictOf(page, operation);
  if (ref.object.getKey("/Type").isName() && ref.object.getKey("/Type").getName() != "/Page")
    RaiseError(kErrBadParameter,
               std::string(operation) + ": " + DescribeObject(ref) + " is no page");
  return ref;
}

PDEElement ElementOf(const MarkedAreas& areas, std::int32_t mcid) {
  const auto found = areas.find(mcid);
  if (found == areas.end() || found->second.empty) return nullptr;
  return pdfedit::AdoptElement(found->second);
}

bool Covers(const PageArea& area, double x, double y) {
  return !area.empty && x >= area.left && x <= area.right && y >= area.bottom && y <= area.top;
}

}  // namespace

std::int32_t StructKidCount(ZilObj element) {
  return GuardHostOp("PDSRead.StructKidCount", [&] {
    ObjectRef ref = DictOf(element, "PDSRead.StructKidCount");
    return static_cast<std::int32_t>(KidsOfElement(ref.object).size());
  });
}

SXAtom GetStructKid(ZilObj element, std::int32_t index, PDSKid* outKid) {
  constexpr const char* kOperation = "PDSRead.GetStructKid";
  return GuardHostOp(kOperation, [&] {
    if (outKid == nullptr) RaiseError(kErrBadParameter, std::string(kOperation) + ": no kid");
    *outKid = {ZilObj{}, ZilObj{}, -1, ZilObj{}};
    ObjectRef ref = DictOf(element, kOperation);
    const std::vector<StructKid> kids = KidsOfElement(ref.object);
    if (index < 0 || static_cast<std::size_t>(index) >= kids.size()) return kNullAtom;
    const StructKid& kid = kids[static_cast<std::size_t>(index)];
    if (kid.kind == StructKid::Kind::kUnknown) return kNullAtom;
    *outKid = {Wrap(*ref.doc, kid.object), Wrap(*ref.doc, kid.page), kid.mcid,
               Wrap(*ref.doc, kid.stream)};
    return KindAtom(kid.kind);
  });
}

SXAtom StructElemType(ZilObj element) {
  return GuardHostOp("PDSRead.StructElemType", [&] {
    ObjectRef ref = DictOf(element, "PDSRead.StructElemType");
    const std::string type = StandardTypeOf(ref.doc->pdf(), ref.object);
    return type.empty() ? kNullAtom : NameAtom(QPDFObjectHandle::newName(type));
  });
}

ZilObj StructElemAtPoint(PDPage page, const FixedPoint* point) {
  constexpr const char* kOperation = "CoreTool.StructElemAtPoint";
  return GuardHostOp(kOperation, [&] {
    if (point == nullptr) RaiseError(kErrBadParameter, std::string(kOperation) + ": no point");
    ObjectRef ref = DictOf(pdmodel::PageObject(page), kOperation);
    // An untagged page is not read at all.
    if (!ref.doc->pdf().getRoot().getKey("/StructTreeRoot").isDictionary() ||
        !(ref.object.getKey("/StructParents").isInteger() || PaintsForms(ref.object)))
      return ZilObj{};
    const double x = point->x.ToDouble();
    const double y = point->y.ToDouble();
    QPDFObjectHandle best = QPDFObjectHandle::newNull();
    double bestArea = 0;
    const auto consider = [&](const MarkedAreas& areas, QPDFObjectHandle owner) {
      for (const auto& [mcid, area] : areas) {
        if (!Covers(area, x, y)) continue;
        const double size = (area.right - area.left) * (area.top - area.bottom);
        if (!best.isNull() && size >= bestArea) continue;
        QPDFObjectHandle element = ElementOfMarkedContent(ref.doc->pdf(), owner, mcid);
        if (element.isNull()) continue;
        best = element;
        bestArea = size;
      }
    };
    const PageMarks& marks = MarkedAreasOfPage(*ref.doc, ref.object);
    consider(marks.page, ref.object);
    for (const auto& [form, areas] : marks.forms)
      consider(areas, ref.doc->pdf().getObject(form).getDict());
    return Wrap(*ref.doc, best);
  });
}

PDEElement AcquireElement(ZilObj page, std::int32_t mcid) {
  constexpr const char* kOperation = "PDFEditRead.AcquireElement";
  return GuardHostOp(kOperation, [&]() -> PDEElement {
    ObjectRef ref = PageOf(page, kOperation);
    return ElementOf(MarkedAreasOfPage(*ref.doc, ref.object).page, mcid);
  });
}

PDEElement AcquireStreamElement(ZilObj page, ZilObj stream, std::int32_t mcid) {
  constexpr const char* kOperation = "PDFEditRead.AcquireStreamElement";
  return GuardHostOp(kOperation, [&]() -> PDEElement {
    ObjectRef ref = PageOf(page, kOperation);
    ObjectRef form = ResolveObject(stream, kOperation);
    if (form.doc != ref.doc || !form.object.isStream())
      RaiseError(kErrBadParameter,
                 std::string(kOperation) + ": " +
                     (form.doc == nullptr ? "the null object" : DescribeObject(form)) +
                     " is no stream of the page's document");
    const PageMarks& marks = MarkedAreasOfPage(*ref.doc, ref.object);
    // A form without its own /StructParents holds ids of the page.
    if (!form.object.getDict().getKey("/StructParents").isInteger())
      return ElementOf(marks.page, mcid);
    const auto found = marks.forms.find(form.object.getObjGen());
    return found == marks.forms.end() ? nullptr : ElementOf(found->second, mcid);
  });
}

void ReleaseElement(PDEElement element) {
  GuardHostOp("PDFEditRead.ReleaseElement",
              [&] { pdfedit::ReleaseOwnElement(element, "PDFEditRead.ReleaseElement"); });
}

}  // namespace verdant::structure
