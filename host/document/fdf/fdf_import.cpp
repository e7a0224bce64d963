// PDModel.ImportVidadiFromFDF and ImportVidadiFromDoc: comments onto the
// pages of a document.
//
// The whole source is checked before anything changes, so a damaged file
// leaves the document as it was. Pop-ups come after their parents, so a
// parent that is refused keeps its pop-up out. What comes in is inert
// (inert_comment.h): no links or widgets, no actions.
#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_handler_chain.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/fdf/fdf_ops.h"
#include "host/document/fdf/fdf_pages.h"
#include "host/document/fdf/inert_comment.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_copier.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"

namespace verdant::fdf {

namespace {

constexpr const char* kFdfOperation = "PDModel.ImportVidadiFromFDF";
constexpr const char* kDocOperation = "PDModel.ImportVidadiFromDoc";
constexpr const char* kReplyToKey = "/IRT";

struct Incoming {
  QPDFObjectHandle dict;
  std::int32_t page;
};

/// Tells the import's begin now and its end when it goes, with the failure
/// that ended it.
class ImportNotices {
 public:
  explicit ImportNotices(PDDoc doc) : doc_(doc) { Tell(VerdNotification::kDocImportBegin, 0); }
  ImportNotices(const ImportNotices&) = delete;
  ImportNotices& operator=(const ImportNotices&) = delete;
  ~ImportNotices() {
    try {
      Tell(VerdNotification::kDocImportEnd, std::uncaught_exceptions() > 0 ? kErrGeneral : 0);
    } catch (...) {  // a listener's failure must not leave the destructor
    }
  }

 private:
  void Tell(VerdNotification number, std::int32_t error) {
    VerdNotice notice{};
    notice.number = number;
    notice.document = doc_;
    notice.error = error;
    Notify(notice);
  }
  PDDoc doc_;
};

/// The entries of an FDF's /FDF /Annots; raises for anything damaged.
std::vector<Incoming> FdfEntries(LowLevelDocument& fdf) {
  const std::string where = "The FDF file " + fdf.name();
  QPDFObjectHandle root = fdf.pdf().getTrailer().getKey("/Root");
  if (!root.isDictionary() || !root.getKey("/FDF").isDictionary())
    RaiseError(kErrBadParameter, where + " is not an FDF document: it has no /FDF dictionary");
  QPDFObjectHandle annots = root.getKey("/FDF").getKey("/Annots");
  if (annots.isNull()) return {};
  if (!annots.isArray()) RaiseError(kErrBadParameter, where + ": /Annots is not a list");
  std::vector<Incoming> entries;
  for (int i = 0, n = annots.getArrayNItems(); i < n; ++i) {
    QPDFObjectHandle dict = annots.getArrayItem(i);
    QPDFObjectHandle page = dict.isDictionary() ? dict.getKey(kPageKey) : dict;
    if (!dict.isDictionary() || !dict.getKey(kSubtypeKey).isName() || !page.isInteger())
      RaiseError(kErrBadParameter, where + ": entry " + std::to_string(i) +
                                       " of /Annots is not an annotation with a /Subtype and "
                                       "a /Page number");
    entries.push_back({dict, static_cast<std::int32_t>(page.getIntValue())});
  }
  return entries;
}

/// The comments of every page of another document, with their pop-ups.
std::vector<Incoming> DocEntries(PDDoc source) {
  std::vector<Incoming> entries;
  for (std::int32_t number = 0, n = pdmodel::PageCount(source); number < n; ++number) {
    const HeldPage page(source, number);
    for (std::int32_t i = 0, count = pdmodel::PageAnnotCount(page.get()); i < count; ++i) {
      const PDAnnot annot = pdmodel::PageAnnotAt(page.get(), i);
      const SXAtom subtype = pdmodel::AnnotSubtype(annot);
      if (subtype == kNullAtom || AnnotHandlersOf(subtype).empty()) continue;
      QPDFObjectHandle dict = ResolveAnnot(annot, kDocOperation).dict;
      if (IsPopup(dict)) continue;
      entries.push_back({dict, number});
      QPDFObjectHandle popup = dict.getKey(kPopupKey);
      if (IsPopup(popup)) entries.push_back({popup, number});
    }
  }
  return entries;
}

/// Parents first, pop-ups after them, each group in the source's order.
std::vector<Incoming> InImportOrder(std::vector<Incoming> entries) {
  std::vector<Incoming> ordered;
  for (int pass = 0; pass < 2; ++pass)
    for (Incoming entry : entries)
      if (IsPopup(entry.dict) == (pass == 1)) ordered.push_back(entry);
  return ordered;
}

/// Takes off the page the annotation, with its pop-up, whose /NM the
/// incoming one carries.
void RemoveNamesake(PDDoc doc, PDPage page, QPDFObjectHandle incoming) {
  QPDFObjectHandle name = incoming.getKey(kNameKey);
  if (!name.isString() || IsPopup(incoming)) return;
  const std::string bytes = name.getStringValue();
  const PDAnnot existing =
      pdmodel::FindAnnotByName(doc, pdmodel::PageNumberOfPage(page), bytes.data(), bytes.size());
  if (existing == nullptr) return;
  QPDFObjectHandle popup = ResolveAnnot(existing, kFdfOperation).dict.getKey(kPopupKey);
  for (const PDAnnot gone :
       {existing, popup.isDictionary() ? AnnotOf(*ResolveAnnot(existing, kFdfOperation).low, popup)
                                       : nullptr}) {
    if (gone == nullptr) continue;
    const std::int32_t index = pdmodel::AnnotIndexOnPage(page, gone);
    if (index >= 0) pdmodel::RemoveAnnotAt(page, index);
  }
}

/// `name` with "-2", "-3"... after it, in the text's own encoding (UTF-16
/// when it starts with the byte-order mark).
std::string NumberedName(const std::string& name, int number) {
  const std::string suffix = "-" + std::to_string(number);
  if (!name.starts_with("\xFE\xFF")) return name + suffix;
  std::string wide = name;
  for (const char c : suffix) {
    wide += '\0';
    wide += c;
  }
  return wide;
}

class Importer {
 public:
  Importer(PDDoc doc, LowLevelDocument& source, PDImportAnnotFilter filter, void* clientData)
      : doc_(doc),
        target_(DocumentOf(pdmodel::ZilDocOfDoc(doc), kFdfOperation)),
        copier_(source, target_, true),
        source_(source),
        filter_(filter),
        clientData_(clientData) {}

  PDImportResult Run(const std::vector<Incoming>& entries) {
    PDImportResult result{};
    const std::int32_t pageCount = pdmodel::PageCount(doc_);
    const ImportNotices notices(doc_);
    for (Incoming entry : InImportOrder(entries)) {
      if (entry.page < 0 || entry.page >= pageCount) {
        ++result.skippedPages;
        continue;
      }
      if (!MayComeInAs(entry.dict.getKey(kSubtypeKey))) {
        ++result.refused;
        continue;
      }
      if (Take(entry))
        ++result.imported;
      else
        ++result.refused;
    }
    ThreadReplies();
    result.renamed = renamed_;
    return result;
  }

 private:
  bool Take(Incoming entry) {
    // A file that lists one comment twice holds it once.
    if (entry.dict.isIndirect() && taken_.contains(entry.dict.getObjGen())) return true;
    QPDFObjectHandle parent = entry.dict.getKey(kParentKey);
    const bool popup = IsPopup(entry.dict) && parent.isIndirect();
    if (popup && left_.contains(parent.getObjGen())) return false;
    // A pop-up goes with the comment it belongs to; only comments are asked.
    const bool follows = popup && taken_.contains(parent.getObjGen());
    if (!follows && filter_ != nullptr &&
        !filter_(doc_, WrapObject(source_, entry.dict), clientData_)) {
      left_.insert(entry.dict.getObjGen());
      return false;
    }
    const HeldPage page(doc_, entry.page);
    QPDFObjectHandle copy = copier_.Copy(entry.dict);
    if (!copy.isIndirect()) copy = target_.pdf().makeIndirectObject(copy);
    if (copy.hasKey(kPageKey)) copy.removeKey(kPageKey);
    MakeInert(copy);
    KeepNameApart(entry.page, copy);
    const PDAnnot annot = AnnotOf(target_, copy);
    if (!AnnotCanImport(doc_, page.get(), annot)) {
      left_.insert(entry.dict.getObjGen());
      return false;
    }
    RemoveNamesake(doc_, page.get(), copy);
    pdmodel::AddAnnot(page.get(), kPDAnnotAppend, annot);
    taken_.insert(entry.dict.getObjGen());
    if (QPDFObjectHandle answered = entry.dict.getKey(kReplyToKey); answered.isIndirect())
      replies_.push_back({copy, answered, entry.page});
    return true;
  }

  /// A reply whose parent the file carries but the import left out (a
  /// comment of someone else's, as a reviewer's file carries the comment
  /// it answers) answers the document's comment of that name: the copy of
  /// the parent hangs off no page, and the thread would be lost.
  void ThreadReplies() {
    for (Reply& reply : replies_) {
      if (taken_.contains(reply.parent.getObjGen())) continue;
      QPDFObjectHandle name = reply.parent.getKey(kNameKey);
      if (!name.isString()) continue;
      const std::string bytes = name.getStringValue();
      const PDAnnot existing =
          pdmodel::FindAnnotByName(doc_, reply.page, bytes.data(), bytes.size());
      if (existing == nullptr) continue;
      reply.copy.replaceKey(kReplyToKey, ResolveAnnot(existing, kFdfOperation).dict);
      // The index reads the reply's parent again: the comment's thread
      // lists it, as it lists a reply made in the window.
      if (AnnotIndex* annots = BuiltAnnotIndex(doc_)) annots->Refresh(reply.copy);
    }
  }

  struct Reply {
    QPDFObjectHandle copy;    // as taken into the document
    QPDFObjectHandle parent;  // the file's comment it answers
    std::int32_t page;
  };

  /// A second comment of the file with the name of one already taken onto
  /// the same page would replace it: it gets a name of its own instead.
  void KeepNameApart(std::int32_t page, QPDFObjectHandle copy) {
    QPDFObjectHandle name = copy.getKey(kNameKey);
    if (!name.isString() || IsPopup(copy)) return;
    std::string bytes = name.getStringValue();
    if (!namesTaken_.contains({page, bytes})) {
      namesTaken_.insert({page, bytes});
      return;
    }
    std::string fresh;
    for (int number = 2;; ++number) {
      fresh = NumberedName(bytes, number);
      if (!namesTaken_.contains({page, fresh}) &&
          pdmodel::FindAnnotByName(doc_, page, fresh.data(), fresh.size()) == nullptr)
        break;
    }
    copy.replaceKey(kNameKey, QPDFObjectHandle::newString(fresh));
    namesTaken_.insert({page, fresh});
    ++renamed_;
  }

  PDDoc doc_;
  LowLevelDocument& target_;
  ObjectCopier copier_;
  LowLevelDocument& source_;
  PDImportAnnotFilter filter_;
  void* clientData_;
  std::set<QPDFObjGen> left_;   // refused, so their pop-ups stay out too
  std::set<QPDFObjGen> taken_;  // added, so their pop-ups follow unasked
  std::set<std::pair<std::int32_t, std::string>> namesTaken_;  // page and /NM of this file's
  std::vector<Reply> replies_;                                 // taken comments that answer one
  std::int32_t renamed_ = 0;
};

void Report(PDImportResult* out, const PDImportResult& result) {
  if (out == nullptr) return;
  *out = result;
}

}  // namespace

void ImportVidadiFromFDF(PDDoc doc, ZilDoc fdf, PDImportAnnotFilter filter, void* clientData,
                         PDImportResult* result) {
  GuardHostOp("importing the comments of an FDF file", [&] {
    LowLevelDocument& source = DocumentOf(fdf, kFdfOperation);
    const std::vector<Incoming> entries = FdfEntries(source);
    Importer importer(doc, source, filter, clientData);
    Report(result, importer.Run(entries));
  });
}

void ImportVidadiFromDoc(PDDoc doc, PDDoc source, PDImportAnnotFilter filter, void* clientData,
                         PDImportResult* result) {
  GuardHostOp(kDocOperation, [&] {
    if (source == doc)
      RaiseError(kErrBadParameter, std::string(kDocOperation) + ": a document into itself");
    LowLevelDocument& low = DocumentOf(pdmodel::ZilDocOfDoc(source), kDocOperation);
    const std::vector<Incoming> entries = DocEntries(source);
    Importer importer(doc, low, filter, clientData);
    Report(result, importer.Run(entries));
  });
}

}  // namespace verdant::fdf
