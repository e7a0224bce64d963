/*
 * Gives the viewer's Find its access to comments through a table of callbacks: the host has an
 * object made for a document, asks how many items a page has, fetches their texts by number and
 * hands chosen hits back to be selected. An item number is a position in the page's filtered list,
 * which is built again on each request, so a number can name another comment once the list
 * changes. Factory notifications set a flag that tells the viewer its earlier answers are stale,
 * and reading the flag clears it.
 */
#include "panel/markup_search.h"

#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

/// One searched document. It watches the factory to tell the viewer when
/// the texts of its comments changed.
class CAnnotPDFSObj : public CPDAnnotFactoryObserver {
 public:
  // The factory is used unchecked, so Create tests that there is one before it makes the object.
  explicit CAnnotPDFSObj(PDDoc doc) : doc_(doc) { AnnotFactory()->AddObserver(this); }
  ~CAnnotPDFSObj() override {
    // The factory may be gone by now; while it lives it must forget this object, or its next
    // notification would reach freed memory.
    if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(this);
  }
  CAnnotPDFSObj(const CAnnotPDFSObj&) = delete;
  CAnnotPDFSObj& operator=(const CAnnotPDFSObj&) = delete;

  // The page is loaded before it is listed, and a negative page yields an empty list. Item numbers
  // are indexes into this order, so counting, reading and selecting must all go through here.
  std::vector<CPDAnnot*> Items(std::int32_t page) {
    std::vector<CPDAnnot*> items;
    if (page < 0) return items;
    AnnotFactory()->LoadPageVidadi(doc_, page);
    AnnotFactory()->ListPageVidadi(doc_, page, items, 0, false, kFilterList);
    return items;
  }

  /// "author subject contents", as UTF-16 kept until the next call.
  std::int32_t ItemText(std::int32_t page, std::int32_t item, const char16_t** out) {
    const std::vector<CPDAnnot*> items = Items(page);
    if (item < 0 || item >= static_cast<std::int32_t>(items.size())) return 0;
    CPDAnnot& annot = *items[static_cast<std::size_t>(item)];
    text_.clear();
    for (CachedAtom* key :
         {&property_names::gAuthor, &property_names::gSubject, &property_names::gContents}) {
      // The space goes in even when a property is empty: contents "Hi" with no author or subject
      // give two spaces and "Hi", 4 units, returned as 8 bytes.
      if (key != &property_names::gAuthor) text_ += u' ';
      CHostText part;
      annot.GetTextProperty(key->Get(), part);
      std::size_t count = 0;
      const char* bytes =
          part.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
      if (bytes != nullptr)
        text_.append(reinterpret_cast<const char16_t*>(bytes), count / sizeof(char16_t));
    }
    *out = text_.c_str();
    return static_cast<std::int32_t>(text_.size() * sizeof(char16_t));
  }

  bool TakeChanged() { return std::exchange(changed_, false); }

  // Hits with an item number out of range are dropped. A page is listed again only when it differs
  // from the previous hit's, so pages 2, 2, 5 cost two listings and 2, 5, 2 cost three.
  bool Select(VXDoc viewerDoc, const VerdSearchHit* hits, std::int32_t count) {
    std::vector<CPDAnnot*> found;
    std::int32_t listed = -1;
    std::vector<CPDAnnot*> items;
    for (std::int32_t at = 0; at < count; ++at) {
      if (hits[at].page != listed) {
        items = Items(hits[at].page);
        listed = hits[at].page;
      }
      if (hits[at].item >= 0 && hits[at].item < static_cast<std::int32_t>(items.size()))
        found.push_back(items[static_cast<std::size_t>(hits[at].item)]);
    }
    const VXPageView pageView =
        viewerDoc != nullptr ? gHost.verdView->PageViewOfDoc(viewerDoc) : nullptr;
    if (found.empty() || pageView == nullptr) return false;
    RevealAnnotInPageView(pageView, *found.front(), true);
    for (std::size_t at = 1; at < found.size(); ++at)
      gHost.verdView->AddAnnotToSelection(pageView, found[at]->GetAnnotHandle());
    return true;
  }

  void OnRecordChange(AnnotChangeKind, CPDAnnot* annot, CAgg* newProps, CAgg*) override {
    if (annot == nullptr || annot->GetDocument() != doc_) return;
    // Without the new properties there is no telling what changed, so the texts count as changed;
    // otherwise a change that has none of the four keys below leaves the flag as it was.
    if (newProps == nullptr) {
      changed_ = true;
      return;
    }
    for (CachedAtom* key : {&property_names::gContents, &property_names::gRichContents,
                            &property_names::gAuthor, &property_names::gSubject})
      if (newProps->HasEntryByAtom(key->Get())) changed_ = true;
  }
  void OnAnnotCreated(CPDAnnot* annot) override {
    if (annot != nullptr && annot->GetDocument() == doc_) changed_ = true;
  }

 private:
  PDDoc doc_;
  std::u16string text_;
  bool changed_ = false;
};

CAnnotPDFSObj* Object(void* object) { return static_cast<CAnnotPDFSObj*>(object); }

// The host is given the address of this table, so it needs static lifetime.
const VerdSearchObjectType kMarkupSearchType{
    .size = sizeof(VerdSearchObjectType),
    .name = "Markup",
    .Create = [](PDDoc doc) -> void* {
      return Guarded<void*>(nullptr, [&]() -> void* {
        return doc != nullptr && AnnotFactory() != nullptr ? new CAnnotPDFSObj(doc) : nullptr;
      });
    },
    .Destroy = [](void* object) { delete Object(object); },
    .CountItems =
        [](void* object, std::int32_t page) {
          // A search callback answers; a page that cannot be read has no items.
          return Guarded(0, WarnOnError("search the comments of a page", ""), [&] {
            return static_cast<std::int32_t>(Object(object)->Items(page).size());
          });
        },
    .GetItemText =
        [](void* object, std::int32_t page, std::int32_t item, const char16_t** out) {
          // A search callback answers; an item that cannot be read has no text.
          return Guarded(0, WarnOnError("search the text of a comment", ""),
                         [&] { return Object(object)->ItemText(page, item, out); });
        },
    .TakeChanged = [](void* object) { return Object(object)->TakeChanged(); },
    .SelectHits =
        [](void* object, VXDoc doc, const VerdSearchHit* hits, std::int32_t count) {
          // The user chose the hits; those that cannot be selected stay unselected, and the user
          // hears why.
          return Guarded(false, TellUserOnError("select the comments found", ""),
                         [&] { return Object(object)->Select(doc, hits, count); });
        },
};

}  // namespace

bool InstallMarkupSearchType() {
  // A host without the search registration does not fail the start-up step; the type is just not
  // offered.
  if (!IsPresent(gHost.coreTool) || gHost.coreTool->RegisterSearchObjectType == nullptr)
    return true;
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("offer the search of comments", ""), [] {
    gHost.coreTool->RegisterSearchObjectType(&kMarkupSearchType);
    return true;
  });
}

}  // namespace vidadi
