/*
 * Finds where structure elements lie by walking their kids down to marked content and annotations,
 * and finds the element at a given point. Reads of page content go through ReadPageStructure,
 * which turns unparsable content into a noted page and an empty result, while other host errors
 * reach the caller.
 */
#include "features/migrate/structure_boxes.h"

#include <string_view>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"

namespace vidadi {

namespace {

CachedAtom& gMarkedContent = pdf_names::gMC;
CachedAtom& gObjectRef = pdf_names::gOBJR;

/// Runs a read of a page's structure. A page whose content cannot be parsed
/// is noted and answers false; other errors travel on.
template <typename Body>
bool ReadPageStructure(PDDoc doc, std::int32_t page, UnreadablePages* unreadable, Body&& body) {
  const std::int32_t code = CatchHostError(std::forward<Body>(body));
  // Every other code goes through Reraise, success included, so reaching the return means that the
  // body ran to its end.
  if (code != kErrBadPageContent) {
    Reraise(code);
    return true;
  }
  if (unreadable != nullptr) unreadable->Note(doc, page);
  return false;
}

/// The box of one marked content of a page; false when it paints nothing
/// or the page's content cannot be parsed.
bool MarkedContentBox(PDDoc doc, std::int32_t index, const PDSKid& kid, FixedRect* box,
                      UnreadablePages* unreadable) {
  // Stays null both when the page cannot be read and when nothing is painted, so the result of
  // ReadPageStructure need not be checked.
  PDEElement element = nullptr;
  ReadPageStructure(doc, index, unreadable, [&] {
    // Marked content ids are unique only within one content stream, so a kid that names its own
    // stream must be looked up there and not in the page.
    element = IsNullObject(kid.stream)
                  ? gHost.pdfEditRead->AcquireElement(kid.page, kid.mcid)
                  : gHost.pdfEditRead->AcquireStreamElement(kid.page, kid.stream, kid.mcid);
  });
  if (element == nullptr) return false;
  gHost.pdfEditRead->ElementBBox(element, box);
  gHost.pdfEditRead->ReleaseElement(element);
  return true;
}

// An object reference in the structure tree can also point to something other than an annotation,
// such as an XObject, so the Type is checked before the object is used as one.
bool IsAnnotDict(ZilObj obj) {
  if (gHost.zil->ObjectType(obj) != kZilDict) return false;
  const ZilObj type = gHost.zil->DictGet(obj, pdf_names::gType.Get());
  return gHost.zil->ObjectType(type) == kZilName &&
         gHost.zil->NameValue(type) == pdf_names::gAnnot.Get();
}

}  // namespace

// The set sorts by document and then page, so the pages come out ascending and without duplicates.
std::vector<std::int32_t> UnreadablePages::Of(PDDoc doc) const {
  std::vector<std::int32_t> pages;
  for (const auto& [owner, page] : pages_)
    if (owner == doc) pages.push_back(page);
  return pages;
}

// Both ends are included: 3 to 5 gives three entries, and a `first` above `last` gives an empty
// set.
PageSet PageSetOf(PDDoc doc, std::int32_t first, std::int32_t last) {
  PageSet pages;
  for (std::int32_t i = first; i <= last; ++i) {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, i));
    pages.push_back({i, gHost.pdModel->PageObject(page.get()), doc});
  }
  return pages;
}

// Dictionaries are matched by the host's object comparison. `index` may be null when only the
// answer matters.
bool FindPageInSet(ZilObj page, const PageSet& pages, std::int32_t* index) {
  for (const PageSetEntry& entry : pages) {
    if (!gHost.zil->ObjectsEqual(entry.page, page)) continue;
    if (index != nullptr) *index = entry.index;
    return true;
  }
  if (index != nullptr) *index = -1;
  return false;
}

void CollectStructureBoxes(ZilObj element, const PageSet& pages, std::vector<StructureBox>& out,
                           bool includeAnnots, UnreadablePages* unreadable) {
  const std::int32_t count = gHost.pdsRead->StructKidCount(element);
  for (std::int32_t i = 0; i < count; ++i) {
    PDSKid kid{};
    const SXAtom kind = gHost.pdsRead->GetStructKid(element, i, &kid);
    std::int32_t page = -1;
    if (kind == pdf_names::gStructElem.Get()) {
      // Nested elements are walked whatever their page; the page filter applies only to the marked
      // content and annotations at the leaves.
      CollectStructureBoxes(kid.object, pages, out, includeAnnots, unreadable);
    } else if (kind == gMarkedContent.Get()) {
      FixedRect box{};
      // The order of the two tests matters: the first fills in `page` for the second, and a match
      // proves that the set is not empty, so front() is valid. All entries must come from one
      // document, as the first one's is used for noting.
      if (FindPageInSet(kid.page, pages, &page) &&
          MarkedContentBox(pages.front().doc, page, kid, &box, unreadable))
        out.push_back({page, box});
    } else if (kind == gObjectRef.Get() && includeAnnots) {
      if (!FindPageInSet(kid.page, pages, &page) || !IsAnnotDict(kid.object)) continue;
      FixedRect rect{};
      gHost.pdModel->GetAnnotRect(gHost.pdModel->AnnotFromObject(kid.object), &rect);
      out.push_back({page, rect});
    }
  }
}

ZilObj StructElemAtPoint(PDDoc doc, std::int32_t page, const FixedPoint& point,
                         UnreadablePages* unreadable) {
  // An index outside the document answers the null object before any page is acquired.
  if (page < 0 || page >= gHost.pdModel->PageCount(doc)) return ZilObj{};
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  ZilObj element{};
  ReadPageStructure(doc, page, unreadable,
                    [&] { element = gHost.coreTool->StructElemAtPoint(held.get(), &point); });
  return element;
}

}  // namespace vidadi
