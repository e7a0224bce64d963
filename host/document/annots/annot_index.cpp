/*
 * Answers which page lists an annotation, which one bears a name and which reply to it, without
 * walking the pages each time. Building notes just the keys in each page's list; the dictionaries
 * are read later, page by page, when a name or a reply is asked for. Add, Remove and Refresh keep
 * the entries, the name map and the reply lists in step, and searches check what they find against
 * the file. There is one index per document, built on first use and dropped when the document
 * closes.
 */
#include "host/document/annots/annot_index.h"

#include <algorithm>
#include <limits>
#include <map>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/notification_center.h"

namespace verdant {

namespace {

constexpr const char* kAnnotsKey = "/Annots";
constexpr const char* kNameKey = "/NM";
constexpr const char* kParentKey = "/IRT";

// The reverse of ObjectKey: object number from the upper 32 bits, generation from the lower.
QPDFObjGen GenOf(std::uint64_t key) {
  return QPDFObjGen(static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu));
}

std::map<PDDoc, std::unique_ptr<AnnotIndex>>& Indexes() {
  static std::map<PDDoc, std::unique_ptr<AnnotIndex>> indexes;
  return indexes;
}

void ForgetIndex(const VerdNotice* notice, void*) { Indexes().erase(notice->document); }

// Forgotten after every other listener of the close, which may still look.
void WatchClosingOnce() {
  static const bool watching = [] {
    RegisterNotification(VerdNotification::kDocWillClose, nullptr,
                         WrapCallback(nullptr, ToVerdProc(&ForgetIndex)), nullptr,
                         std::numeric_limits<std::int32_t>::min());
    return true;
  }();
  (void)watching;
}

}  // namespace

// Fetches the page lists but reads no annotation, which keeps building cheap for large documents.
AnnotIndex::AnnotIndex(LowLevelDocument& low, ModelDocument& document) : low_(low) {
  const int pages = document.PageCount();
  for (int number = 0; number < pages; ++number) {
    QPDFObjectHandle list = low.pdf().getObject(document.PageAt(number)).getKey(kAnnotsKey);
    if (!list.isArray()) continue;
    for (QPDFObjectHandle annot : list.aitems()) {
      // Only numbered objects have an identity to index by.
      if (!annot.isIndirect()) continue;
      Entry entry;
      entry.page = number;
      const std::uint64_t key = ObjectKey(annot.getObjGen());
      // The first listing decides the page. A key met again, on this page or another, is only
      // marked as listed twice.
      if (entries_.emplace(key, entry).second) {
        unreadOn_[number].push_back(key);
        // Ranks run 0, 1, 2 through the document and later put replies in listing order.
        listedRank_.emplace(key, listedRank_.size());
      } else {
        listedTwice_.insert(key);
      }
    }
  }
}

void AnnotIndex::ReadListed(std::int32_t page) {
  if (page >= 0) {
    const auto found = unreadOn_.find(page);
    if (found == unreadOn_.end()) return;
    // Taken out before reading, so that a page's keys are gone through once.
    std::vector<std::uint64_t> keys = std::move(found->second);
    unreadOn_.erase(found);
    ReadListedOn(keys);
    return;
  }
  auto all = std::move(unreadOn_);
  // A moved-from map is valid but of unspecified content, so it is emptied explicitly.
  unreadOn_.clear();
  for (auto& [number, keys] : all) ReadListedOn(keys);
}

void AnnotIndex::ReadListedOn(std::vector<std::uint64_t>& keys) {
  for (const std::uint64_t key : keys) {
    const auto found = entries_.find(key);
    // Remove leaves keys in unreadOn_. A missing entry was removed since; one already read was
    // removed and then added again, and reading it here would link it twice.
    if (found == entries_.end() || found->second.read) continue;
    QPDFObjectHandle annot = low_.pdf().getObject(GenOf(key));
    if (!annot.isDictionary()) {
      // The list names an object that is no dictionary, so it is no annotation to find.
      entries_.erase(found);
      continue;
    }
    found->second = Read(annot, found->second.page);
    if (found->second.named) byName_.emplace(found->second.name, key);
    if (found->second.parent == 0) continue;
    // Replies the lists hold keep the lists' order, before those added since.
    std::vector<std::uint64_t>& replies = replies_[found->second.parent];
    // Pages may be read in any order, so the place is found by rank. With replies of rank 0 and 5
    // present, rank 3 goes between them; a reply without a rank was added later and stays behind.
    const std::size_t rank = listedRank_.at(key);
    auto at = replies.begin();
    while (at != replies.end()) {
      const auto other = listedRank_.find(*at);
      if (other == listedRank_.end() || other->second > rank) break;
      ++at;
    }
    replies.insert(at, key);
  }
}

AnnotIndex::Entry AnnotIndex::Read(QPDFObjectHandle annot, std::int32_t page) const {
  Entry entry;
  entry.page = page;
  entry.read = true;
  QPDFObjectHandle name = annot.getKey(kNameKey);
  if (name.isString()) {
    entry.name = name.getStringValue();
    entry.named = true;
  }
  QPDFObjectHandle parent = annot.getKey(kParentKey);
  // A parent that is direct or no dictionary leaves entry.parent alone; Link and Unlink take 0 as
  // no parent, a key that no real object has, since object numbers start at 1.
  if (parent.isIndirect() && parent.isDictionary()) entry.parent = ObjectKey(parent.getObjGen());
  return entry;
}

void AnnotIndex::Link(std::uint64_t key, const Entry& entry) {
  if (entry.named) byName_.emplace(entry.name, key);
  if (entry.parent != 0) replies_[entry.parent].push_back(key);
}

void AnnotIndex::Unlink(std::uint64_t key, const Entry& entry) {
  if (!entry.read) return;  // never linked
  if (entry.named) {
    // Several annotations may share a name, so only the pair with this key is erased.
    auto [first, last] = byName_.equal_range(entry.name);
    for (auto it = first; it != last; ++it) {
      if (it->second == key) {
        byName_.erase(it);
        break;
      }
    }
  }
  if (entry.parent != 0) {
    const auto found = replies_.find(entry.parent);
    if (found != replies_.end()) {
      std::erase(found->second, key);
      // No empty reply list is kept.
      if (found->second.empty()) replies_.erase(found);
    }
  }
}

void AnnotIndex::Add(QPDFObjectHandle annot, std::int32_t page) {
  // Only indirect dictionaries have an identity to index by.
  if (!annot.isIndirect() || !annot.isDictionary()) return;
  const std::uint64_t key = ObjectKey(annot.getObjGen());
  if (entries_.contains(key)) {
    // Already indexed under some page: that page stays, and ListingOn answers kUnknown from now
    // on.
    listedTwice_.insert(key);
    return;
  }
  // Added annotations are read at once and get no rank, so their replies stand after the listed
  // ones in order of adding.
  const Entry entry = Read(annot, page);
  Link(key, entry);
  entries_.emplace(key, entry);
}

void AnnotIndex::Remove(QPDFObjectHandle annot) {
  if (!annot.isIndirect()) return;
  const auto found = entries_.find(ObjectKey(annot.getObjGen()));
  if (found == entries_.end()) return;
  // Unlinked while the entry still holds the name and parent it was filed under.
  Unlink(found->first, found->second);
  listedRank_.erase(found->first);  // should it come back, it comes as one added
  entries_.erase(found);
}

void AnnotIndex::Refresh(QPDFObjectHandle annot) {
  if (!annot.isIndirect()) return;
  const auto found = entries_.find(ObjectKey(annot.getObjGen()));
  if (found == entries_.end()) return;
  // One not read yet is read as it is then.
  if (!found->second.read) return;
  // The old entry must be unlinked before it is overwritten, or its former name and parent would
  // keep pointing here.
  Unlink(found->first, found->second);
  found->second = annot.isDictionary() ? Read(annot, found->second.page) : Entry{};
  Link(found->first, found->second);
}

std::int32_t AnnotIndex::PageOf(QPDFObjectHandle annot) const {
  if (!annot.isIndirect()) return -1;
  const auto found = entries_.find(ObjectKey(annot.getObjGen()));
  return found == entries_.end() ? -1 : found->second.page;
}

std::int32_t AnnotIndex::ListedPageOf(QPDFObjectHandle annot) const {
  const std::int32_t page = PageOf(annot);
  // Tells two failures apart: -1 for a direct object, which the index cannot know, and kNotListed
  // for a numbered one it does not hold.
  return page < 0 && annot.isIndirect() ? kNotListed : page;
}

AnnotIndex::Listing AnnotIndex::ListingOn(QPDFObjectHandle annot, std::int32_t page) const {
  if (!annot.isIndirect()) return Listing::kUnknown;
  const std::uint64_t key = ObjectKey(annot.getObjGen());
  // With more than one listing, the single page kept in the entry cannot settle the question.
  if (listedTwice_.contains(key)) return Listing::kUnknown;
  const auto found = entries_.find(key);
  return found != entries_.end() && found->second.page == page ? Listing::kOnceHere
                                                               : Listing::kNotHere;
}

// A negative page searches the whole document. The null object means that nothing was found.
QPDFObjectHandle AnnotIndex::FindByName(std::string_view name, std::int32_t page) {
  ReadListed(page);
  // Copied out, because Refresh below erases from the name map during the walk.
  std::vector<std::uint64_t> candidates;
  auto [first, last] = byName_.equal_range(std::string(name));
  for (auto it = first; it != last; ++it) candidates.push_back(it->second);
  for (const std::uint64_t key : candidates) {
    const Entry& entry = entries_.at(key);
    if (page >= 0 && entry.page != page) continue;
    QPDFObjectHandle annot = low_.pdf().getObject(GenOf(key));
    QPDFObjectHandle current = annot.isDictionary() ? annot.getKey(kNameKey) : annot;
    // The dictionary may have been changed without a notice, so the name is compared with the
    // file's own before the annotation is answered.
    if (current.isString() && current.getStringValue() == name) return annot;
    Refresh(annot);  // renamed without a word to the model
  }
  return QPDFObjectHandle::newNull();
}

std::vector<QPDFObjectHandle> AnnotIndex::Replies(QPDFObjectHandle parent) {
  std::vector<QPDFObjectHandle> replies;
  if (!parent.isIndirect()) return replies;
  // A reply may stand on any page, so all lists must have been read.
  ReadListed(-1);
  const std::uint64_t parentKey = ObjectKey(parent.getObjGen());
  const auto found = replies_.find(parentKey);
  if (found == replies_.end()) return replies;
  // A copy, since Refresh may shorten or erase the very list being walked.
  const std::vector<std::uint64_t> children = found->second;
  for (const std::uint64_t key : children) {
    QPDFObjectHandle child = low_.pdf().getObject(GenOf(key));
    QPDFObjectHandle irt = child.isDictionary() ? child.getKey(kParentKey) : child;
    if (irt.isIndirect() && ObjectKey(irt.getObjGen()) == parentKey) {
      replies.push_back(child);
    } else {
      // It no longer replies to this parent, so it is filed anew under what it says now.
      Refresh(child);
    }
  }
  return replies;
}

// The position from the last RememberPlaces for this page, or -1. Add and Remove do not adjust it,
// so after a change to the list it can be out of date.
std::int32_t AnnotIndex::RememberedPlace(QPDFObjectHandle annot, std::int32_t page) const {
  if (!annot.isIndirect()) return -1;
  const auto list = places_.find(page);
  if (list == places_.end()) return -1;
  const auto found = list->second.find(ObjectKey(annot.getObjGen()));
  return found == list->second.end() ? -1 : found->second;
}

void AnnotIndex::RememberPlaces(std::int32_t page, const std::vector<QPDFObjectHandle>& list) {
  auto& places = places_[page];
  // The former places are dropped whole. For the list A, a direct object, B, A this keeps A at 0
  // and B at 2: direct objects count as positions, and the first of two equals wins.
  places.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    QPDFObjectHandle annot = list[i];
    if (annot.isIndirect())
      places.emplace(ObjectKey(annot.getObjGen()), static_cast<std::int32_t>(i));
  }
}

AnnotIndex& AnnotIndexOf(PDDoc doc) {
  // The watch is set before the first index exists, so no index misses its document's close.
  WatchClosingOnce();
  if (AnnotIndex* built = BuiltAnnotIndex(doc)) return *built;
  ModelDocument& document = ModelDocumentOf(doc, "indexing annotations");
  auto index = std::make_unique<AnnotIndex>(document.low(), document);
  return *Indexes().emplace(doc, std::move(index)).first->second;
}

// Never builds one: code that only reports a change uses this, and a null answer means that there
// is nothing to update.
AnnotIndex* BuiltAnnotIndex(PDDoc doc) {
  const auto found = Indexes().find(doc);
  return found == Indexes().end() ? nullptr : found->second.get();
}

}  // namespace verdant
