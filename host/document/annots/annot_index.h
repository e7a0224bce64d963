#pragma once
// Per-document indexes of the annotations on pages: by /NM name and by the
// annotation an /IRT entry answers. Built once from the page lists when first
// asked, then kept as annotations are added, removed and changed through the
// document model; lookups check what they find against the dictionary, so an
// entry changed behind the model's back is set right when it is met. Which
// page lists an annotation is known from the lists alone; names and parents
// are read from the dictionaries when first looked up, so that a document
// of many comments is not parsed whole to place one more.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "verd_types.h"

namespace verdant {

class LowLevelDocument;
class ModelDocument;

class AnnotIndex {
 public:
  /// Reads every page's list once (not the annotations on it).
  AnnotIndex(LowLevelDocument& low, ModelDocument& document);

  void Add(QPDFObjectHandle annot, std::int32_t page);
  void Remove(QPDFObjectHandle annot);
  /// Reads the annotation's name and parent again.
  void Refresh(QPDFObjectHandle annot);

  /// The page whose list holds the annotation, or -1.
  std::int32_t PageOf(QPDFObjectHandle annot) const;
  /// PageOf, telling apart an annotation that no page lists (one not added yet, say: an
  /// indirect one the index does not hold), which answers kNotListed; -1 when unsure.
  static constexpr std::int32_t kNotListed = -2;
  std::int32_t ListedPageOf(QPDFObjectHandle annot) const;
  /// What the index knows of the annotation's place on the page's list. A direct one, or one a
  /// file lists twice, may be anywhere.
  enum class Listing { kNotHere, kOnceHere, kUnknown };
  Listing ListingOn(QPDFObjectHandle annot, std::int32_t page) const;
  /// The annotation named so on a page (-1: any), or the null object.
  QPDFObjectHandle FindByName(std::string_view name, std::int32_t page);
  /// The annotations answering `parent`, in the order they were indexed.
  std::vector<QPDFObjectHandle> Replies(QPDFObjectHandle parent);

  /// The place the annotation had on the page's list when its places were last remembered, or
  /// -1. Edits since move places: the caller checks the list itself.
  std::int32_t RememberedPlace(QPDFObjectHandle annot, std::int32_t page) const;
  /// Remembers the places of the page's list as it stands.
  void RememberPlaces(std::int32_t page, const std::vector<QPDFObjectHandle>& list);

 private:
  struct Entry {
    std::string name;
    bool named = false;
    bool read = false;         // name and parent read from the dictionary
    std::uint64_t parent = 0;  // 0: no parent
    std::int32_t page = -1;
  };

  /// Reads the names and parents of the entries the lists of a page (-1:
  /// of every page) gave, once; entries that are no dictionaries leave the
  /// index.
  void ReadListed(std::int32_t page);
  void ReadListedOn(std::vector<std::uint64_t>& keys);
  void Unlink(std::uint64_t key, const Entry& entry);
  void Link(std::uint64_t key, const Entry& entry);
  Entry Read(QPDFObjectHandle annot, std::int32_t page) const;

  LowLevelDocument& low_;
  // Entries not read yet, by page, in the lists' order; each listed entry's
  // place in that order, which replies keep.
  std::unordered_map<std::int32_t, std::vector<std::uint64_t>> unreadOn_;
  std::unordered_map<std::uint64_t, std::size_t> listedRank_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::unordered_multimap<std::string, std::uint64_t> byName_;
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> replies_;
  std::unordered_set<std::uint64_t> listedTwice_;  // kept for good: their pages are not one number
  std::unordered_map<std::int32_t, std::unordered_map<std::uint64_t, std::int32_t>> places_;
};

/// The index of a document, built on first use; it ends with the document.
AnnotIndex& AnnotIndexOf(PDDoc doc);
/// The index when it was built, else null (nothing to keep up to date).
AnnotIndex* BuiltAnnotIndex(PDDoc doc);

}  // namespace verdant
