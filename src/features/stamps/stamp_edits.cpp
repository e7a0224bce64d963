// The user's stamps: adding, changing, compressing and deleting them, and
// renaming and deleting their categories. Every edit closes the cached file
// first and writes the files it changed before the catalogue follows.
#include <algorithm>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_name_tree.h"
#include "features/stamps/stamp_observers.h"
#include "features/stamps/stamp_pages.h"
#include "features/stamps/stamp_texts.h"

namespace vidadi {

namespace {

constexpr const char* kDynamicMark = "#";
constexpr const char* kStampFileExtension = ".pdf";
// The first page of a user stamp file holds no stamp.
constexpr Fixed kCoverWidth = Fixed::FromInt(612);
constexpr Fixed kCoverHeight = Fixed::FromInt(792);

template <typename Event>
void Tell(Event&& event) {
  CStampObserverNotifier::Instance().Tell(std::forward<Event>(event));
}

bool Contains(const std::vector<CStamp*>& stamps, const CStamp* stamp) {
  return std::find(stamps.begin(), stamps.end(), stamp) != stamps.end();
}

/// Stores a page for a new or changed stamp; answers its number or -1.
std::int32_t StorePage(PDDoc doc, ZilObj form, bool compress) {
  // Documented: -1 when it fails; the reason is said here.
  return Guarded(-1, WarnOnError("store the stamp's page", DocumentSubject(doc)), [&] {
    const std::int32_t page = stamps::AppendFormPage(doc, form);
    if (compress) {
      if (!gHost.forms->CompressDoc(doc)) return -1;
      stamps::MarkCompressed(doc, page);
    }
    return page;
  });
}

bool DeletePage(PDDoc doc, std::int32_t page) {
  return WarnOfHostError("delete the stamp's page", DocumentSubject(doc),
                         [&] { gHost.forms->DeletePage(doc, page); }) == 0;
}

}  // namespace

PDDoc CStamps::GetUserStampFile(StampCatalog& catalog, const std::string& category,
                                std::string& outPath) {
  if (const auto files = catalog.categoryFiles.find(category);
      files != catalog.categoryFiles.end()) {
    for (const std::string& file : files->second) {
      if (catalog.applicationFiles.count(file)) continue;
      outPath = file;
      return OpenStampFileForEdit(file);
    }
  }
  if (catalog.userFolder.empty()) return nullptr;
  const std::string path = catalog.userFolder + "/" + stamps::NewStampId() + kStampFileExtension;
  PDDoc doc = nullptr;
  const std::int32_t error = WarnOfHostError("make a stamp file", path, [&] {
    doc = gHost.pdModel->NewScratchDoc();
    WriteStampFileTitle(doc, category);
    const FixedRect cover{Fixed{}, kCoverHeight, kCoverWidth, Fixed{}};
    const ScopedPDPage page(gHost.pdModel->NewPage(doc, -1, &cover));
  });
  if (error != 0) {
    CloseStampFile(doc);
    return nullptr;
  }
  catalog.categoryFiles[category].push_back(path);
  if (!catalog.applicationCategories.count(category) && !catalog.userCategories.count(category)) {
    catalog.userCategories.insert(category);
    Tell([&](CStampsObserver& observer) { observer.OnCategoryAdded(category); });
  }
  outPath = path;
  return doc;
}

bool CStamps::NewStamp(ZilObj form, const std::string& label, const std::string& category,
                       bool compress, bool dynamic) {
  StampCatalog& catalog = GetCatalog();
  catalog.cache.Close();
  const std::string name = (dynamic ? kDynamicMark : "") + stamps::NewStampId();
  for (const CStamp* stamp : GetCategoryStamps(category))
    if (stamp->GetName() == name) return false;
  std::string path;
  const PDDoc doc = GetUserStampFile(catalog, category, path);
  if (doc == nullptr) return false;
  const std::string key = stamps::MakeKey(name, label);
  const std::int32_t page = StorePage(doc, form, compress);
  const bool stored =
      // False is handled below: the file closes and the edit answers false.
      page >= 0 && Guarded(false, WarnOnError("add the stamp", path),
                           [&] { return stamps::PutStampEntry(doc, key, page); });
  if (!stored) {
    CloseStampFile(doc);
    return false;
  }
  // A stamp that did not reach the disk is not added.
  if (!SaveAndCloseStampFile(doc, path)) return false;
  auto stamp = std::make_unique<CStamp>(&catalog, path, key, category, page);
  CStamp* made = stamp.get();
  Register(catalog, std::move(stamp));
  Tell([&](CStampsObserver& observer) { observer.OnStampAdded(made); });
  SetLastUsedStampName(name);
  return true;
}

bool CStamps::ModifyStamp(CStamp* stamp, const std::string& label, const std::string& category,
                          ZilObj form, bool compress) {
  StampCatalog& catalog = GetCatalog();
  if (stamp == nullptr || !stamp->IsUserStamp()) return false;
  if (!Contains(catalog.stampsByCategory[stamp->GetCategory()], stamp)) return false;
  const bool newForm = gHost.zil->ObjectType(form) == kZilStream;
  catalog.cache.Close();

  std::string targetPath;
  const PDDoc target = GetUserStampFile(catalog, category, targetPath);
  if (target == nullptr) return false;
  const bool sameFile = targetPath == stamp->GetFile();
  const PDDoc source = sameFile ? target : OpenStampFileForEdit(stamp->GetFile());
  if (source == nullptr) {
    CloseStampFile(target);
    return false;
  }
  const auto closeBoth = [&] {
    CloseStampFile(target);
    if (!sameFile) CloseStampFile(source);
  };

  // The page: a new one for a new look, a compressed copy, a copy in the
  // other file, or the page as it is.
  const std::int32_t oldPage = stamp->GetPage();
  std::int32_t newPage = oldPage;
  const bool replacesPage = newForm || compress || !sameFile;
  if (replacesPage) {
    // -1 is handled below: the edit answers false.
    newPage = Guarded(-1, WarnOnError("store the changed stamp's page", stamp->GetName()), [&] {
      if (newForm) return StorePage(target, form, compress);
      const std::int32_t copied = stamps::CopyPageAsForm(target, source, oldPage);
      if (compress) {
        if (!gHost.forms->CompressDoc(target)) return -1;
        stamps::MarkCompressed(target, copied);
      }
      return copied;
    });
    if (newPage < 0) {
      closeBoth();
      return false;
    }
  }
  const std::string oldKey = stamp->GetKey();
  const std::string newName = (stamp->IsDynamic() ? kDynamicMark : "") + stamps::NewStampId();
  const std::string newKey = stamps::MakeKey(newName, label);
  // False is handled below: the edit answers false.
  const bool keyed = Guarded(false, WarnOnError("file the changed stamp", stamp->GetName()), [&] {
    if (!stamps::PutStampEntry(target, newKey, newPage)) return false;
    stamps::RemoveStampEntry(source, oldKey);
    return true;
  });
  if (!keyed) {
    closeBoth();
    return false;
  }
  // The old page goes once the new one is in place; in the same file the
  // new page's number moves down with it.
  if (replacesPage) {
    if (!DeletePage(source, oldPage)) {
      closeBoth();
      return false;
    }
    if (sameFile && newPage > oldPage) --newPage;
  }
  // The destination is written first: should that fail, the source still
  // holds the stamp.
  if (!sameFile && !SaveAndCloseStampFile(target, targetPath)) {
    CloseStampFile(source);
    return false;
  }
  if (!SaveAndCloseStampFile(source, stamp->GetFile())) return false;

  const bool labelChanged = stamps::CompareTexts(label, stamp->GetLabel()) != 0;
  const bool categoryChanged = stamps::CompareTexts(category, stamp->GetCategory()) != 0;
  const bool wasFavorite = IsFavorite(stamp);
  if (labelChanged)
    Tell([&](CStampsObserver& observer) { observer.OnStampLabelChanged(stamp, label); });
  if (categoryChanged)
    Tell([&](CStampsObserver& observer) { observer.OnStampLeavingCategory(stamp, category); });
  if (wasFavorite) SetFavorite(stamp, false);
  // Registered again under the new name whatever changed: the old name is
  // gone from the file.
  std::unique_ptr<CStamp> owned = Unregister(catalog, stamp);
  if (!owned) return false;
  const std::string oldFile = stamp->GetFile();
  stamp->Relocate(targetPath, newKey, category, newPage);
  Register(catalog, std::move(owned));
  if (!sameFile) {
    // Stamps after the old page in the source moved up.
    if (const PDDoc reread = OpenStampFileForEdit(oldFile)) {
      // The catalog is read again from the files when it is next opened.
      Guarded(false, WarnOnError("read the stamp file again", oldFile), [&] {
        Reindex(catalog, reread, oldFile);
        return true;
      });
      CloseStampFile(reread);
    }
  }
  if (wasFavorite) SetFavorite(stamp, true);
  if (newForm) Tell([&](CStampsObserver& observer) { observer.OnStampAppearanceChanged(stamp); });
  if (compress) Tell([&](CStampsObserver& observer) { observer.OnStampCompressed(stamp); });
  if (categoryChanged) Tell([&](CStampsObserver& observer) { observer.OnStampMoved(stamp); });
  SetLastUsedStamp(stamp);
  return true;
}

bool CStamps::CompressStamp(CStamp* stamp) {
  if (stamp == nullptr) return false;
  const std::string label = stamp->GetLabel();
  const std::string category = stamp->GetCategory();
  return ModifyStamp(stamp, label, category, gHost.zil->NewNull(), true);
}

void CStamps::DeleteStamp(CStamp* stamp) {
  StampCatalog& catalog = GetCatalog();
  if (stamp == nullptr || !stamp->IsUserStamp()) return;
  catalog.cache.Close();
  SetFavorite(stamp, false);
  if (GetLastUsedStampName() == stamp->GetName()) ResetLastUsedStamp();
  Tell([&](CStampsObserver& observer) { observer.OnStampDeleting(stamp); });
  const std::string file = stamp->GetFile();
  const std::string key = stamp->GetKey();
  const std::string category = stamp->GetCategory();
  const std::int32_t page = stamp->GetPage();
  Unregister(catalog, stamp);  // destroys the stamp

  const PDDoc doc = OpenStampFileForEdit(file);
  if (doc == nullptr) return;
  bool holdsStamps = true;
  // False is handled below: the file closes and the deletion answers false.
  const bool edited = Guarded(false, WarnOnError("delete the stamp", file), [&] {
    gHost.forms->DeletePage(doc, page);
    stamps::RemoveStampEntry(doc, key);
    Reindex(catalog, doc, file);
    holdsStamps = !stamps::ReadStampTree(doc).empty();
    return true;
  });
  if (!edited) {
    CloseStampFile(doc);
    return;
  }
  if (!SaveAndCloseStampFile(doc, file)) return;
  // A file goes only when no stamp is left in it.
  if (holdsStamps) return;
  auto& files = catalog.categoryFiles[category];
  if (files.size() == 1) {
    DeleteCategory(category);
  } else if (stamps::RemoveStampFile(file)) {
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
  }
}

bool CStamps::DeleteCategory(const std::string& category) {
  StampCatalog& catalog = GetCatalog();
  const auto found = catalog.categoryFiles.find(category);
  if (found == catalog.categoryFiles.end() || found->second.empty()) return false;
  if (catalog.applicationCategories.count(category)) return false;
  Tell([&](CStampsObserver& observer) { observer.OnCategoryRemoved(category); });
  catalog.cache.Close();
  const std::vector<std::string> files = found->second;
  const std::vector<CStamp*> stamps = catalog.stampsByCategory[category];
  // Favourites and the last used stamp let go of the stamps before they go,
  // so nothing keeps pointing at them.
  for (CStamp* stamp : stamps) {
    if (IsFavorite(stamp)) SetFavorite(stamp, false);
    if (GetLastUsedStampName() == stamp->GetName()) ResetLastUsedStamp();
  }
  for (CStamp* stamp : stamps) {
    Tell([&](CStampsObserver& observer) { observer.OnStampDeleting(stamp); });
    Unregister(catalog, stamp);
  }
  catalog.stampsByCategory.erase(category);
  catalog.userCategories.erase(category);
  catalog.standardCategories.erase(category);
  catalog.categoryFiles.erase(category);
  bool allRemoved = true;
  for (const std::string& file : files) allRemoved = stamps::RemoveStampFile(file) && allRemoved;
  return allRemoved;
}

bool CStamps::RenameCategory(const std::string& from, const std::string& to) {
  StampCatalog& catalog = GetCatalog();
  if (catalog.applicationCategories.count(from) || stamps::CompareTexts(from, to) == 0)
    return false;
  const auto found = catalog.categoryFiles.find(from);
  if (found == catalog.categoryFiles.end() || found->second.empty()) return false;
  catalog.cache.Close();
  const std::vector<std::string> files = found->second;
  // The files first: a category whose files kept the old title would come
  // back under it at the next start.
  for (const std::string& file : files) {
    const PDDoc doc = OpenStampFileForEdit(file);
    if (doc == nullptr) return false;
    // False is handled below: the file closes and the rename answers false.
    const bool written = Guarded(false, WarnOnError("rename the stamp category", file), [&] {
      WriteStampFileTitle(doc, to);
      return true;
    });
    if (!written || !SaveAndCloseStampFile(doc, file)) {
      if (!written) CloseStampFile(doc);
      return false;
    }
  }
  Tell([&](CStampsObserver& observer) { observer.OnCategoryRenamed(from, to); });
  std::vector<CStamp*> moved = catalog.stampsByCategory[from];
  catalog.stampsByCategory.erase(from);
  auto& into = catalog.stampsByCategory[to];
  for (CStamp* stamp : moved) {
    stamp->SetCategory(to);
    into.push_back(stamp);
  }
  auto& intoFiles = catalog.categoryFiles[to];
  intoFiles.insert(intoFiles.end(), files.begin(), files.end());
  catalog.categoryFiles.erase(from);
  for (CategorySet* set :
       {&catalog.applicationCategories, &catalog.userCategories, &catalog.standardCategories})
    if (set->erase(from)) set->insert(to);
  return true;
}

bool CStamps::CompressCategory(const std::string& category) {
  StampCatalog& catalog = GetCatalog();
  const auto found = catalog.categoryFiles.find(category);
  if (found == catalog.categoryFiles.end() || found->second.empty()) return true;
  catalog.cache.Close();
  for (const std::string& file : std::vector<std::string>(found->second)) {
    if (catalog.applicationFiles.count(file)) continue;
    const PDDoc doc = OpenStampFileForEdit(file);
    if (doc == nullptr) return false;
    // Pages are marked only once the compression succeeded, and what was
    // done is written.
    const bool compressed = Guarded(false, WarnOnError("compress the stamp file", file), [&] {
      if (!gHost.forms->CompressDoc(doc)) return false;
      for (const stamps::StampEntry& entry : stamps::ReadStampTree(doc))
        if (entry.page >= 0) stamps::MarkCompressed(doc, entry.page);
      return true;
    });
    if (!compressed) {
      CloseStampFile(doc);
      return false;
    }
    if (!SaveAndCloseStampFile(doc, file)) return false;
  }
  return true;
}

}  // namespace vidadi
