/*
 * Plans a page's redaction and later carries it out. PlanPage turns the areas into polygons, has
 * the content rewritten against them, collects the annotations beneath them and adds the overlay
 * as a last drawing step. CommitPage puts the result into the page and removes the annotations
 * along with the form fields of widgets. StripStructureTexts takes the plans of several pages
 * together, because a structure element can hold content from more than one page; it relies on the
 * marked-content numbers that the rewriting recorded.
 */
#include "host/redaction/page_plan.h"

#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <map>

#include "host/document/annots/annot_ops.h"
#include "host/document/content/page_content_ops.h"
#include "host/document/model/held_page.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/redaction/content_rewriter.h"
#include "host/redaction/overlay_painter.h"
#include "host/redaction/page_areas.h"
#include "host/redaction/refusal.h"

namespace verdant::redaction {

namespace {

// Room around the areas in the overlay's box, so that rounding its numbers cannot shave an edge
// off a cover.
constexpr double kOverlayMargin = 1;
// Limits both the climb through field parents and the descent into the structure tree, so a file
// whose links form a loop still comes to an end.
constexpr int kDeepestStructure = 64;

// Taking the hull makes the order of the quad's corners irrelevant: corners listed crosswise still
// give a plain outline and not a bow tie.
Polygon PolygonOf(const FixedQuad& quad) {
  return ConvexHull({{quad.p0.x.ToDouble(), quad.p0.y.ToDouble()},
                     {quad.p1.x.ToDouble(), quad.p1.y.ToDouble()},
                     {quad.p2.x.ToDouble(), quad.p2.y.ToDouble()},
                     {quad.p3.x.ToDouble(), quad.p3.y.ToDouble()}});
}

double Num(QPDFObjectHandle value) { return value.isNumber() ? value.getNumericValue() : 0; }

bool IsSubtype(QPDFObjectHandle annot, const char* subtype) {
  QPDFObjectHandle value = annot.getKey("/Subtype");
  return value.isName() && value.getName() == subtype;
}

/// What a comment shows: its rectangle less the margins of /RD. A callout's
/// rectangle also holds its leader line, which /RD leaves out, so a mark
/// that the line alone crosses does not take the text box with it.
Box InnerBox(QPDFObjectHandle annot, QPDFObjectHandle rect) {
  const double x0 = Num(rect.getArrayItem(0)), y0 = Num(rect.getArrayItem(1));
  const double x1 = Num(rect.getArrayItem(2)), y1 = Num(rect.getArrayItem(3));
  // A rectangle may name any two opposite corners, so the sides are sorted first.
  Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  QPDFObjectHandle margins = annot.getKey("/RD");
  if (!margins.isArray() || margins.getArrayNItems() != 4) return box;
  double m[4];
  for (int i = 0; i < 4; ++i) {
    m[i] = Num(margins.getArrayItem(i));
    if (!(m[i] >= 0)) return box;  // negative or unreadable margins are ignored
  }
  // Margins that would leave nothing are dropped, and the whole rectangle is tested instead.
  if (m[0] + m[2] >= box.right - box.left || m[1] + m[3] >= box.top - box.bottom) return box;
  // The margins run left, bottom, right, top: a rectangle of 100 100 300 200 with margins 50 0 0
  // 20 gives 150 100 300 180.
  return Box{box.left + m[0], box.bottom + m[1], box.right - m[2], box.top - m[3]};
}

std::vector<QPDFObjectHandle> AnnotsUnder(QPDFObjectHandle page, const PageAreas& areas) {
  std::vector<QPDFObjectHandle> removed;
  QPDFObjectHandle annots = page.getKey("/Annots");
  if (!annots.isArray()) return removed;
  std::vector<QPDFObjectHandle> all = annots.getArrayAsVector();
  for (QPDFObjectHandle annot : all) {
    // Redaction marks lie on the very areas they describe and are not collected here.
    if (!annot.isDictionary() || IsSubtype(annot, "/Redact")) continue;
    QPDFObjectHandle rect = annot.getKey("/Rect");
    if (!rect.isArray() || rect.getArrayNItems() != 4) continue;
    const Box shown = InnerBox(annot, rect);
    const Polygon box = RectUnder(shown.left, shown.bottom, shown.right, shown.top, Matrix{});
    if (areas.Touches(box)) removed.push_back(annot);
  }
  // Pop-ups go with their parents.
  for (QPDFObjectHandle annot : all) {
    if (!annot.isDictionary() || !IsSubtype(annot, "/Popup")) continue;
    QPDFObjectHandle parent = annot.getKey("/Parent");
    const bool orphaned = std::any_of(removed.begin(), removed.end(),
                                      [&](QPDFObjectHandle r) { return r.isSameObjectAs(parent); });
    // A pop-up that itself lies under an area is already in the list from the first pass and must
    // not be added twice.
    const bool listed = std::any_of(removed.begin(), removed.end(),
                                    [&](QPDFObjectHandle r) { return r.isSameObjectAs(annot); });
    if (orphaned && !listed) removed.push_back(annot);
  }
  return removed;
}

/// Takes a widget's field off the form: the field's value is what it hides.
void RemoveField(QPDF& pdf, QPDFObjectHandle widget) {
  QPDFObjectHandle field = widget;
  // A widget merged with its field is the field; else the widget is a kid.
  QPDFObjectHandle parent = widget.getKey("/Parent");
  const auto eraseFrom = [](QPDFObjectHandle list, QPDFObjectHandle item) {
    if (!list.isArray()) return;
    // Runs backwards, so that erasing an item does not shift those still to be looked at. The
    // handle refers to the document's own array, which is what changes.
    for (int i = list.getArrayNItems(); i-- > 0;) {
      if (list.getArrayItem(i).isSameObjectAs(item)) list.eraseItem(i);
    }
  };
  for (int depth = 0; depth < kDeepestStructure; ++depth) {
    parent = field.getKey("/Parent");
    if (parent.isDictionary()) {
      eraseFrom(parent.getKey("/Kids"), field);
      QPDFObjectHandle kids = parent.getKey("/Kids");
      if (kids.isArray() && kids.getArrayNItems() > 0) return;
      field = parent;  // an empty parent goes too
      continue;
    }
    // Reached only by a field without a parent, which the form lists directly under /Fields.
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    if (form.isDictionary()) {
      eraseFrom(form.getKey("/Fields"), field);
      // An XFA form keeps its own copy of every value: the fields go on
      // without it.
      form.removeKey("/XFA");
    }
    return;
  }
}

}  // namespace

PagePlan PlanPage(LowLevelDocument& doc, QPDFObjectHandle page, int pageIndex,
                  const std::vector<const RedactionArea*>& areas,
                  const std::function<bool()>& cancelled) {
  std::vector<CoveredArea> covered;
  std::vector<Polygon> polygons;
  for (const RedactionArea* area : areas) {
    covered.push_back({PolygonOf(area->quad), area});
    polygons.push_back(covered.back().polygon);
  }
  const PageAreas pageAreas(polygons);
  // The rewriting records removed marked-content numbers in this object, so they can be read only
  // after RewriteContent has returned.
  PageWork work{doc.pdf(), pageAreas, cancelled};
  QPDFPageObjectHelper helper(page);
  QPDFObjectHandle resources = helper.getAttribute("/Resources", false);
  RewrittenContent rewritten =
      RewriteContent(work, page.getKey("/Contents"), resources, Matrix{}, true);

  PagePlan plan;
  plan.pageIndex = pageIndex;
  plan.page = page;
  plan.resources = rewritten.resources;
  plan.removedMarkedContent = work.removedMarkedContent;
  plan.removedAnnots = AnnotsUnder(page, pageAreas);
  // The q and Q around the old content undo any matrix, colour or clip it leaves set, which would
  // otherwise displace or hide the overlay drawn after it.
  std::string content = "q\n" + rewritten.content + "Q\n";
  // Needs at least one area: front() on an empty list is undefined.
  Box extent = BoundsOf(polygons.front());
  for (const Polygon& polygon : polygons) {
    const Box b = BoundsOf(polygon);
    extent = Box{std::min(extent.left, b.left), std::min(extent.bottom, b.bottom),
                 std::max(extent.right, b.right), std::max(extent.top, b.top)};
  }
  extent = Box{extent.left - kOverlayMargin, extent.bottom - kOverlayMargin,
               extent.right + kOverlayMargin, extent.top + kOverlayMargin};
  if (const std::optional<QPDFObjectHandle> overlay = OverlayForm(doc, covered, extent)) {
    // Both the resources and their /XObject dictionary are copied before the overlay is entered. A
    // shallow copy still refers to the old inner dictionary, which the page, and perhaps other
    // pages, are using.
    QPDFObjectHandle own = plan.resources.isDictionary() ? plan.resources.shallowCopy()
                                                         : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = own.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    std::string name;
    // Takes the first free number: if the page already has /RdCover1, the overlay becomes
    // /RdCover2.
    for (int n = 1;; ++n) {
      name = "/RdCover" + std::to_string(n);
      if (!xobjects.hasKey(name)) break;
    }
    xobjects.replaceKey(name, *overlay);
    own.replaceKey("/XObject", xobjects);
    plan.resources = own;
    // Comes after the closing Q and therefore paints over everything that is left of the page.
    content += name + " Do\n";
  }
  plan.contents = QPDFObjectHandle::newStream(&doc.pdf(), content);
  return plan;
}

void CommitPage(PDDoc doc, const PagePlan& plan) {
  QPDFObjectHandle page = plan.page;
  page.replaceKey("/Contents", plan.contents);
  QPDFObjectHandle resources = plan.resources;
  // A plan without a resources dictionary leaves the page's entry as it was.
  if (resources.isDictionary()) page.replaceKey("/Resources", resources);
  page.removeKey("/Thumb");
  // Applications keep private data about the page here, which can include a copy of the old
  // content.
  page.removeKey("/PieceInfo");
  if (plan.removedAnnots.empty()) return;
  LowLevelDocument& low = DocumentOf(pdmodel::ZilDocOfDoc(doc), "CoreTool.ApplyRedaction");
  const HeldPage held(doc, plan.pageIndex);
  const PDPage handle = held.get();
  for (QPDFObjectHandle annot : std::vector<QPDFObjectHandle>(plan.removedAnnots)) {
    // Read again for each annotation, because a removal can change the array or take it off the
    // page.
    QPDFObjectHandle list = page.getKey("/Annots");
    if (!list.isArray()) break;
    // The position is searched for each time, since earlier removals shift the later ones. An
    // annotation that is no longer listed is simply not found.
    for (int i = list.getArrayNItems(); i-- > 0;) {
      if (list.getArrayItem(i).isSameObjectAs(annot)) {
        pdmodel::RemoveAnnotAt(handle, i);
        break;
      }
    }
    // The handle keeps the annotation's dictionary readable after it has left the page, so its
    // field can still be traced.
    if (IsSubtype(annot, "/Widget")) RemoveField(low.pdf(), annot);
  }
}

void TellPageChanged(PDDoc doc, const PagePlan& plan) {
  const HeldPage held(doc, plan.pageIndex);
  pdmodel::NotifyPageContentsChanged(held.get());
}

void StripStructureTexts(LowLevelDocument& doc, const std::vector<PagePlan>& plans) {
  // Marked-content numbers are unique only within a page, so number 3 on one page must not match
  // number 3 on another; hence the key by page object. The sets are borrowed from the plans.
  std::map<QPDFObjGen, const std::set<int>*> removed;
  for (const PagePlan& plan : plans) {
    if (!plan.removedMarkedContent.empty())
      removed[plan.page.getObjGen()] = &plan.removedMarkedContent;
  }
  if (removed.empty()) return;
  QPDFObjectHandle root = doc.pdf().getRoot().getKey("/StructTreeRoot");
  if (!root.isDictionary()) return;
  std::set<QPDFObjGen> seen;
  // Depth first; an element whose content (at any depth) was removed loses
  // its replacement texts, and so do the elements around it.
  std::function<bool(QPDFObjectHandle, QPDFObjectHandle, int)> visit =
      [&](QPDFObjectHandle element, QPDFObjectHandle page, int depth) -> bool {
    if (depth > kDeepestStructure) return false;
    // A bare integer among the kids is a marked-content number on the page currently in force.
    if (element.isInteger()) {
      const auto found = removed.find(page.getObjGen());
      return found != removed.end() && found->second->count(element.getIntValueAsInt());
    }
    if (!element.isDictionary()) return false;
    // An element reached a second time reports no hit, which also breaks loops among the elements.
    if (element.isIndirect() && !seen.insert(element.getObjGen()).second) return false;
    // An element without /Pg goes on with the page handed down from the elements around it.
    if (element.getKey("/Pg").isDictionary()) page = element.getKey("/Pg");
    // A dictionary with /MCID is a reference to marked content, possibly on another page than its
    // parent's; its number is judged like a bare one.
    if (element.getKey("/MCID").isInteger()) return visit(element.getKey("/MCID"), page, depth + 1);
    bool hit = false;
    QPDFObjectHandle kids = element.getKey("/K");
    if (kids.isArray()) {
      // The call stands before the "||" so that it runs for every kid. The other way round, the
      // first hit would skip the remaining kids and their texts would stay.
      for (QPDFObjectHandle kid : kids.getArrayAsVector()) hit = visit(kid, page, depth + 1) || hit;
    } else if (!kids.isNull()) {
      hit = visit(kids, page, depth + 1);
    }
    if (hit) {
      element.removeKey("/ActualText");
      element.removeKey("/Alt");
      element.removeKey("/E");
    }
    return hit;
  };
  visit(root, QPDFObjectHandle::newNull(), 0);
}

}  // namespace verdant::redaction
