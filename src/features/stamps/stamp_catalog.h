#pragma once
// The stamp catalogue: every stamp file of the application's stamps folder,
// of its subfolder for the interface's language and of the user's stamps
// folder. A file's title is its category, each entry of its "Pages" tree a
// stamp. The user's own stamps live in files the catalogue makes in the
// user folder, whose first page is no stamp.
//
// CStamps is a stateless facade over the one StampCatalog, built and
// scanned on first use and released at unload. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/stamps/stamp.h"
#include "features/stamps/stamp_file_cache.h"
#include "verd_types.h"

namespace vidadi {

/// Categories in the host's order of texts.
struct CategoryLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using CategorySet = std::set<std::string, CategoryLess>;

class StampCatalog {
 public:
  std::map<std::string, std::vector<std::string>, CategoryLess> categoryFiles;
  std::map<std::string, std::unique_ptr<CStamp>> stampsByName;
  std::map<std::string, std::vector<CStamp*>, CategoryLess> stampsByCategory;
  CategorySet applicationCategories;
  CategorySet userCategories;
  CategorySet standardCategories;
  std::string userFolder;
  std::set<std::string> applicationFiles;
  StampFileCache cache;

  ~StampCatalog();
  /// Empties every container and closes the cached file.
  void Clear();
  /// The hidden document that owns forms built for no document (sizes,
  /// pictures), made on first use.
  PDDoc Scratch();
  /// Closes the cached file and the scratch document (forms built there
  /// are gone then); both are made again when next wanted.
  void ReleaseDocuments();

 private:
  PDDoc scratch_ = nullptr;
};

class CStamps {
 public:
  virtual ~CStamps() = default;

  /// The record, built and scanned on first use.
  static StampCatalog& GetCatalog();
  /// Closes the cached file and frees every stamp (unload).
  static void ReleaseCatalog();

  static CStamp* FindStamp(const std::string& name);
  /// The category's stamps in display order: file by file in path order,
  /// page by page, user stamps first on a shared page.
  static std::vector<CStamp*> GetCategoryStamps(const std::string& category);
  static CStamp* GetFirstStamp(const std::string& category);
  static bool IsCategoryEmpty(const std::string& category);
  static const CategorySet& GetApplicationCategories();
  static const CategorySet& GetUserCategories();
  static bool IsApplicationCategory(const std::string& category);
  static bool IsStandardCategory(const std::string& category);
  static bool IsKnownCategory(const std::string& category);
  static bool HasSeveralFiles(const std::string& category);

  /// Adds a user stamp whose look is `form` (a form XObject of any
  /// document) to the category's user file, made when missing. The new
  /// stamp becomes the last used one. False when the file cannot be had or
  /// written; nothing is told then.
  static bool NewStamp(ZilObj form, const std::string& label, const std::string& category,
                       bool compress, bool dynamic);
  /// Changes a user stamp's label, category and (unless `form` is the null
  /// object) look. The stamp gets a new name, is registered under it and
  /// stays favourite and last used when it was.
  static bool ModifyStamp(CStamp* stamp, const std::string& label, const std::string& category,
                          ZilObj form, bool compress);
  static bool CompressStamp(CStamp* stamp);
  /// Removes a user stamp and its page; destroys the stamp.
  static void DeleteStamp(CStamp* stamp);
  /// Removes a user category with its files; false when it had none or a
  /// file could not be removed (it is gone from the catalogue all the same).
  static bool DeleteCategory(const std::string& category);
  static bool RenameCategory(const std::string& from, const std::string& to);
  static bool CompressCategory(const std::string& category);
  static bool IsCategoryCompressed(const std::string& category);

  static void SetFavorite(CStamp* stamp, bool add);
  static bool IsFavorite(const CStamp* stamp);
  /// The names of the favourite stamps, in the stored order.
  static std::vector<std::string> GetFavoriteNames();
  static void SetLastUsedStampName(const std::string& name);
  static void SetLastUsedStamp(const CStamp* stamp);
  static void ResetLastUsedStamp();
  static CStamp* GetLastUsedStamp();
  static std::string GetLastUsedStampName();

 private:
  static void Scan(StampCatalog& catalog);
  static void ScanFolder(StampCatalog& catalog, const std::string& folder);
  static void ReadStampFile(StampCatalog& catalog, const std::string& path);
  static CStamp* CreateStamp(StampCatalog& catalog, const std::string& file,
                             const std::string& category, const std::string& key,
                             std::int32_t page);
  static void Register(StampCatalog& catalog, std::unique_ptr<CStamp> stamp);
  static std::unique_ptr<CStamp> Unregister(StampCatalog& catalog, CStamp* stamp);
  /// The category's user file, opened (made and saved first when missing);
  /// null when it cannot be had.
  static PDDoc GetUserStampFile(StampCatalog& catalog, const std::string& category,
                                std::string& outPath);
  /// Page numbers of the file's stamps read again from its tree.
  static void Reindex(StampCatalog& catalog, PDDoc doc, const std::string& file);
};

/// The fallback of the last used stamp.
inline constexpr const char* kFallbackStampName = "SBApproved";

}  // namespace vidadi
