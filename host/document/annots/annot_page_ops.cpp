// PDModel: annotations on the lists of pages.
#include <string>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_list_batch.h"
#include "host/document/annots/annot_notices.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/annots/rect_entries.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

namespace {

constexpr const char* kAnnotsKey = "/Annots";

std::string PageName(PageTarget& target) {
  return "page " + std::to_string(target.number) + " of " + target.low->name();
}

/// The page's list, made when it has none.
QPDFObjectHandle AnnotList(PageTarget& target) {
  // Looks at the document's own list and not at a batch's copy, so callers ask BatchedAnnotList
  // first.
  QPDFObjectHandle list = target.page.getKey(kAnnotsKey);
  if (!list.isArray()) {
    list = QPDFObjectHandle::newArray();
    target.page.replaceKey(kAnnotsKey, list);
  }
  return list;
}

// Takes the target by value, so that PageAnnotCount can pass the result of ResolvePage directly. A
// page without an array counts as empty.
std::int32_t ListSize(PageTarget target) {
  if (const auto* held = BatchedAnnotList(target, false))
    return static_cast<std::int32_t>(held->size());
  QPDFObjectHandle list = target.page.getKey(kAnnotsKey);
  return list.isArray() ? list.getArrayNItems() : 0;
}

/// An entry of the list as it stands, batched or not; the index is checked.
QPDFObjectHandle ListItem(PageTarget& target, std::int32_t index) {
  if (const auto* held = BatchedAnnotList(target, false)) return (*held)[index];
  return target.page.getKey(kAnnotsKey).getArrayItem(index);
}

/// Marks what holds the page's list: the page, and the list when it is an
/// object of its own (a batch writes it back later, into the same objects).
void MarkListChanged(PageTarget& target) {
  target.low->MarkChanged(target.page);
  QPDFObjectHandle list = target.page.getKey(kAnnotsKey);
  if (list.isIndirect()) target.low->MarkChanged(list);
}

// With three entries, 0 to 2 pass while -1 and 3 raise; an empty list refuses every index. The
// count includes a batch's edits, as ListItem does.
void CheckIndex(PageTarget& target, std::int32_t index, const char* operation) {
  const std::int32_t count = ListSize(target);
  if (index < 0 || index >= count) {
    RaiseError(kErrBadIndex, std::string(operation) + ": " + PageName(target) +
                                 " has no annotation " + std::to_string(index) + " (it has " +
                                 std::to_string(count) + ")");
  }
}

}  // namespace

// The page serves only to find the document: the new annotation is on no list and has no /P until
// AddAnnot places it.
PDAnnot CreateAnnot(PDPage page, SXAtom subtype, const FixedRect* rect) {
  return GuardHostOp("PDModel.CreateAnnot", [&] {
    PageTarget target = ResolvePage(page, "PDModel.CreateAnnot");
    if (rect == nullptr) RaiseError(kErrBadParameter, "PDModel.CreateAnnot: no rectangle");
    static_cast<void>(AtomText(subtype));  // raises for an atom never interned
    SharedScalars& scalars = target.low->scalars();
    static const SXAtom annotAtom = InternAtom("Annot");
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    dict.replaceKey("/Type", scalars.Name(annotAtom));
    dict.replaceKey("/Subtype", scalars.Name(subtype));
    dict.replaceKey("/Rect", RectArray(scalars, *rect));
    // Made an object of its own because AddAnnot refuses direct dictionaries.
    QPDFObjectHandle annot = target.low->pdf().makeIndirectObject(dict);
    target.low->MarkChanged(annot);
    return AnnotOf(*target.low, annot);
  });
}

PDAnnot CreateAnnotOnPage(PDPage page, SXAtom subtype, const FixedRect* rect, std::int32_t index) {
  return GuardHostOp("PDModel.CreateAnnotOnPage", [&] {
    const PDAnnot annot = CreateAnnot(page, subtype, rect);
    AddAnnot(page, index, annot);
    return annot;
  });
}

void AddAnnot(PDPage page, std::int32_t index, PDAnnot annot) {
  GuardHostOp("PDModel.AddAnnot", [&] {
    PageTarget target = ResolvePage(page, "PDModel.AddAnnot");
    AnnotTarget added = ResolveAnnot(annot, "PDModel.AddAnnot");
    if (added.low != target.low) {
      RaiseError(kErrBadParameter, "PDModel.AddAnnot: " + Describe(*added.low, added.dict) +
                                       " is not of the document of " + PageName(target));
    }
    // Only an indirect annotation can be recognised again by its object number, which the index
    // and the list lookups rely on.
    if (!added.dict.isIndirect()) {
      RaiseError(kErrBadParameter, "PDModel.AddAnnot: " + Describe(*added.low, added.dict) +
                                       " is direct; a page lists annotations by reference");
    }
    AnnotIndex& annots = AnnotIndexOf(target.doc);
    // Keeps an annotation on one list at a time. PageOf also answers -1 when it is unsure, so only
    // a known page stops the addition.
    if (const std::int32_t on = annots.PageOf(added.dict); on >= 0) {
      RaiseError(kErrBadParameter, "PDModel.AddAnnot: " + Describe(*added.low, added.dict) +
                                       " is on the list of page " + std::to_string(on) +
                                       " already");
    }
    // The place is told as -1 because it is not settled yet: listeners may still change the list,
    // so the size is read after they have run.
    TellAnnotOnPage(VerdNotification::kAnnotWillBeAdded, page, target, annot, -1);
    const std::int32_t count = ListSize(target);
    // With three entries, index 1 inserts before the second, while -1, 3 and 7 all give 3 and
    // append.
    const std::int32_t at = (index < 0 || index > count) ? count : index;
    // Adding does not itself take a copy into the batch. If an earlier removal took one, the edit
    // must go there, or writing back would lose it; otherwise the document's list is edited, and a
    // later copy starts from it.
    if (auto* held = BatchedAnnotList(target, false)) {
      held->insert(held->begin() + at, added.dict);
    } else if (QPDFObjectHandle list = AnnotList(target); at == count) {
      list.appendItem(added.dict);
    } else {
      list.insertItem(at, added.dict);
    }
    // Points the annotation back at the page that now lists it, replacing a /P left from an
    // earlier page.
    added.dict.replaceKey("/P", target.page);
    MarkListChanged(target);
    target.low->MarkChanged(added.dict);
    // The index learns of the annotation before the second notice, so listeners that ask for its
    // page or look it up get the new state.
    annots.Add(added.dict, target.number);
    TellAnnotOnPage(VerdNotification::kAnnotDidAdd, page, target, annot, at);
  });
}

void RemoveAnnotAt(PDPage page, std::int32_t index) {
  GuardHostOp("PDModel.RemoveAnnotAt", [&] {
    PageTarget target = ResolvePage(page, "PDModel.RemoveAnnotAt");
    CheckIndex(target, index, "PDModel.RemoveAnnotAt");
    // The handle is kept across the notice, so that the entry can afterwards be compared by
    // identity and not just by index.
    QPDFObjectHandle removed = ListItem(target, index);
    TellAnnotOnPage(VerdNotification::kAnnotWillBeRemoved, page, target,
                    AnnotOf(*target.low, removed), index);
    // A listener may have changed the list: take off what was announced.
    if (index >= ListSize(target) || !ListItem(target, index).isSameObjectAs(removed)) {
      RaiseError(kErrGeneral, "PDModel.RemoveAnnotAt: the list of " + PageName(target) +
                                  " changed while its annotation " + std::to_string(index) +
                                  " was being removed");
    }
    // The first removal on a page within a batch copies its list, and later ones erase from that
    // copy. Outside a batch this is null, and the document's list is edited at once.
    if (auto* held = BatchedAnnotList(target, true)) {
      held->erase(held->begin() + index);
    } else {
      target.page.getKey(kAnnotsKey).eraseItem(index);
    }
    MarkListChanged(target);
    // An index not built yet needs no update, since it will read the lists as they then stand.
    // Within a batch it is always built, because opening one builds it.
    if (AnnotIndex* annots = BuiltAnnotIndex(target.doc)) annots->Remove(removed);
  });
}

// Counts every entry of the list, including those that PageAnnotAt refuses because they are no
// dictionaries.
std::int32_t PageAnnotCount(PDPage page) {
  return GuardHostOp("PDModel.PageAnnotCount",
                     [&] { return ListSize(ResolvePage(page, "PDModel.PageAnnotCount")); });
}

PDAnnot PageAnnotAt(PDPage page, std::int32_t index) {
  return GuardHostOp("PDModel.PageAnnotAt", [&] {
    PageTarget target = ResolvePage(page, "PDModel.PageAnnotAt");
    CheckIndex(target, index, "PDModel.PageAnnotAt");
    QPDFObjectHandle annot = ListItem(target, index);
    // A valid index is not enough: a file's list may hold entries of other types, which cannot be
    // handed out as annotations.
    if (!target.low->unparsed().IsDictionary(annot)) {
      RaiseError(kErrBadParameter, "PDModel.PageAnnotAt: entry " + std::to_string(index) +
                                       " of the list of " + PageName(target) + " is no dictionary");
    }
    return AnnotOf(*target.low, annot);
  });
}

namespace {

// Entries looked at from the end of a list before its places are read again: where a
// selection is deleted last first, the one sought is the last.
constexpr std::int32_t kEntriesSeenFromTheEnd = 16;

// Returns a copy of the whole list, batched or not, so its cost grows with the list;
// PlaceOfListedOnce uses it only when its cheaper tries fail.
std::vector<QPDFObjectHandle> ListItems(PageTarget& target) {
  if (const auto* held = BatchedAnnotList(target, false)) return *held;
  QPDFObjectHandle list = target.page.getKey(kAnnotsKey);
  return list.isArray() ? list.getArrayAsVector() : std::vector<QPDFObjectHandle>{};
}

/// The place of an annotation listed once on the page: where it was last seen, else near the
/// end, else where the list as it stands puts it.
std::int32_t PlaceOfListedOnce(PageTarget& target, AnnotIndex& annots, QPDFObjectHandle sought) {
  // Relies on ListingOn having answered kOnceHere: with a single entry to find, the first match
  // from either end is the right one.
  const std::int32_t count = ListSize(target);
  // Accepts any number, including the -1 of a place not remembered, and confirms a place against
  // the current list. Remembered places go stale when entries before them come or go.
  const auto at = [&](std::int32_t i) {
    return i >= 0 && i < count && ListItem(target, i).isSameObjectAs(sought);
  };
  if (const std::int32_t seen = annots.RememberedPlace(sought, target.number); at(seen))
    return seen;
  // With 20 entries this looks at places 19 down to 4; with 5 entries it looks at all of them.
  for (std::int32_t i = count - 1; i >= 0 && i >= count - kEntriesSeenFromTheEnd; --i)
    if (at(i)) return i;
  // One pass over the list renews the places of all its entries, so further lookups on an
  // unchanged list succeed at the first try.
  annots.RememberPlaces(target.number, ListItems(target));
  const std::int32_t place = annots.RememberedPlace(sought, target.number);
  // Checked once more, so an annotation the index expects but the list no longer holds gives -1
  // and not a wrong place.
  return at(place) ? place : -1;
}

}  // namespace

std::int32_t AnnotIndexOnPage(PDPage page, PDAnnot annot) {
  return GuardHostOp("PDModel.AnnotIndexOnPage", [&]() -> std::int32_t {
    PageTarget target = ResolvePage(page, "PDModel.AnnotIndexOnPage");
    AnnotTarget sought = ResolveAnnot(annot, "PDModel.AnnotIndexOnPage");
    // The index answers "not here" (a new comment) at once; one listed once is found by its
    // remembered place, checked against the list.
    AnnotIndex& annots = AnnotIndexOf(target.doc);
    // Three answers lead to three costs: not here returns at once, once here goes through
    // remembered places, and unknown needs the full walk below.
    const AnnotIndex::Listing listing = annots.ListingOn(sought.dict, target.number);
    if (listing == AnnotIndex::Listing::kNotHere) return -1;
    if (listing == AnnotIndex::Listing::kOnceHere)
      return PlaceOfListedOnce(target, annots, sought.dict);
    // Reached for a direct annotation or one a file lists twice, whose place the index cannot
    // tell. The lowest matching place wins.
    const std::int32_t count = ListSize(target);
    for (std::int32_t i = 0; i < count; ++i) {
      if (ListItem(target, i).isSameObjectAs(sought.dict)) return i;
    }
    return -1;
  });
}

}  // namespace verdant::pdmodel
