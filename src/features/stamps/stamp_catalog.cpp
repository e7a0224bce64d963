// The stamp catalogue: scanning the folders and answering questions.
#include "features/stamps/stamp_catalog.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/stamp_name_tree.h"
#include "features/stamps/stamp_texts.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// Files of these names hold the categories that menus and lists leave out.
constexpr std::array<const char*, 4> kStandardFileNames{"Words.pdf", "Faces.pdf", "Pointers.pdf",
                                                        "Standard.pdf"};
// Bytes in the buffer that Scan hands to the host for the language code, including the ending
// zero.
constexpr std::size_t kLanguageCodeSize = 8;

// Holds the one catalogue; empty until GetCatalog fills it and again after ReleaseCatalog, so a
// later GetCatalog scans the folders anew.
std::unique_ptr<StampCatalog>& Record() {
  static std::unique_ptr<StampCatalog> record;
  return record;
}

/// Whether a special folder that does not exist yet is made.
enum class MissingFolder { kLeave, kCreate };

/// The stamps folder of the domain (the program's or the user's), or ""
/// when the host has none.
std::string StampsFolder(VerdFolderDomain domain, MissingFolder missing) {
  // Documented: "" when the host has none (not a failure); a failure is also said.
  return Guarded(std::string(), WarnOnError("find the stamps folder", ""), [&] {
    SXFileSys fileSys = nullptr;
    SXPath path = nullptr;
    const std::int32_t code = gHost.verdView->SpecialFolderPath(
        domain, kFolderStamps, missing == MissingFolder::kCreate, &fileSys, &path);
    if (code != 0 || path == nullptr) return std::string();
    // The host's text is copied into a string before it is freed, and the path goes back together
    // with the file system it came from.
    char* text = gHost.support->PathToCString(fileSys, path);
    std::string out(text != nullptr ? text : "");
    gHost.support->Free(text);
    gHost.support->ReleasePath(fileSys, path);
    return out;
  });
}

// Compares the bare file name, case included, so the folder plays no part: a user's file called
// "Faces.pdf" makes its category a standard one too.
bool IsStandardFileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return std::find(kStandardFileNames.begin(), kStandardFileNames.end(), name) !=
         kStandardFileNames.end();
}

/// Whether the file lies in the folder (not above it, not elsewhere).
bool IsInside(const std::string& file, const std::string& folder) {
  // Works on the text of the paths and never looks at the disk. For the folder /a/Stamps, the file
  // /a/Stamps/x.pdf gives "x.pdf" and is inside; /a/Other/x.pdf gives "../Other/x.pdf" and is not.
  // An empty folder contains nothing, so without a user folder Scan counts each file as the
  // application's.
  if (folder.empty()) return false;
  const std::string relative =
      std::filesystem::path(file).lexically_relative(folder).generic_string();
  return !relative.empty() && relative != file && relative.find("..") == std::string::npos;
}

bool StampBefore(const CStamp* a, const CStamp* b) {
  if (a->GetFile() != b->GetFile()) return a->GetFile() < b->GetFile();
  if (a->GetPage() != b->GetPage()) return a->GetPage() < b->GetPage();
  if (a->IsUserStamp() != b->IsUserStamp()) return a->IsUserStamp();
  return a->GetName() < b->GetName();
}

}  // namespace

// Texts the host compares as equal are one key, so files whose titles differ only in ways the host
// ignores share a category.
bool CategoryLess::operator()(const std::string& a, const std::string& b) const {
  return stamps::CompareTexts(a, b) < 0;
}

// Frees the stamps, which stampsByName owns, so each CStamp pointer handed out earlier is invalid
// afterwards. The scratch document is left open; ReleaseDocuments and the destructor close that.
void StampCatalog::Clear() {
  cache.Close();
  categoryFiles.clear();
  stampsByCategory.clear();
  stampsByName.clear();
  applicationCategories.clear();
  userCategories.clear();
  standardCategories.clear();
  applicationFiles.clear();
  userFolder.clear();
}

StampCatalog::~StampCatalog() {
  Clear();
  if (scratch_ != nullptr)
    WarnOfHostError("close the stamp catalogue's scratch document", "",
                    [&] { gHost.pdModel->CloseDoc(scratch_); });
}

PDDoc StampCatalog::Scratch() {
  if (scratch_ == nullptr) scratch_ = gHost.pdModel->NewScratchDoc();
  return scratch_;
}

void StampCatalog::ReleaseDocuments() {
  cache.Close();
  if (scratch_ != nullptr)
    WarnOfHostError("close the stamp catalogue's scratch document", "",
                    [&] { gHost.pdModel->CloseDoc(scratch_); });
  // Forgotten even when closing failed, so that Scratch makes a new document instead of handing
  // out the old one.
  scratch_ = nullptr;
}

StampCatalog& CStamps::GetCatalog() {
  if (!Record()) {
    // The record is stored before it is scanned, so a call of GetCatalog during the scan gets the
    // partly filled catalogue instead of starting a second scan.
    Record() = std::make_unique<StampCatalog>();
    Scan(*Record());
  }
  return *Record();
}

void CStamps::ReleaseCatalog() {
  if (!Record()) return;
  Record()->Clear();
  Record().reset();
}

// Reads the application's folder, its language subfolder and the user's folder in that order, then
// sorts the categories found into application, user and standard ones. The order matters because
// CreateStamp lets the first file keep a name: an application stamp wins over a user stamp of the
// same name.
void CStamps::Scan(StampCatalog& catalog) {
  catalog.Clear();
  const std::string application = StampsFolder(kFolderDomainApplication, MissingFolder::kLeave);
  // Without the application's folder the catalogue stays empty, and the user's folder is neither
  // made nor read.
  if (application.empty()) return;
  ScanFolder(catalog, application);
  char code[kLanguageCodeSize] = {};
  WarnOfHostError("read the viewer's language for its stamps", "",
                  [&] { gHost.verdView->GetLanguageCode(code, sizeof code); });
  // The buffer starts zeroed, so a failed call that wrote nothing leaves an empty code and the
  // language subfolder is skipped.
  if (code[0] != '\0') ScanFolder(catalog, application + "/" + code);
  catalog.userFolder = StampsFolder(kFolderDomainUser, MissingFolder::kCreate);
  if (!catalog.userFolder.empty()) ScanFolder(catalog, catalog.userFolder);
  catalog.cache.Close();

  // Runs after all files are read, because CStamp::IsUserStamp looks in applicationFiles, which is
  // filled only here. Until then each stamp would pass for the user's.
  for (const auto& [category, files] : catalog.categoryFiles) {
    for (const std::string& file : files) {
      if (IsStandardFileName(file)) catalog.standardCategories.insert(category);
      if (!IsInside(file, catalog.userFolder)) {
        // One application file is enough to make the category the application's, whatever the
        // order of its files: a category with one file in each folder ends up only in
        // applicationCategories.
        catalog.userCategories.erase(category);
        catalog.applicationCategories.insert(category);
        catalog.applicationFiles.insert(file);
      } else if (!catalog.applicationCategories.count(category)) {
        catalog.userCategories.insert(category);
      }
    }
  }
}

void CStamps::ScanFolder(StampCatalog& catalog, const std::string& folder) {
  std::vector<std::string> files;
  WarnOfHostError("list the stamps folder", folder, [&] {
    // Only collects paths; the files are opened once the listing has ended. If it fails part way,
    // the files named so far are still read.
    gHost.forms->ListFolder(
        folder.c_str(),
        [](const char* path, bool isFolder, void* data) {
          if (!isFolder) static_cast<std::vector<std::string>*>(data)->push_back(path);
          return true;
        },
        &files);
  });
  for (const std::string& file : files) ReadStampFile(catalog, file);
}

void CStamps::ReadStampFile(StampCatalog& catalog, const std::string& path) {
  // A file that cannot be read is no stamp file; the others still count.
  const PDDoc doc = catalog.cache.Open(path);
  if (doc == nullptr) return;
  const std::int32_t error = WarnOfHostError("read the stamp file", path, [&] {
    if (!stamps::HasStampTree(doc)) return;
    // The title belongs to the file the cache has open, so it is taken before another file can be
    // opened.
    const std::string category = catalog.cache.title();
    catalog.categoryFiles[category].push_back(path);
    for (const stamps::StampEntry& entry : stamps::ReadStampTree(doc))
      if (entry.page >= 0 && !entry.key.empty())
        CreateStamp(catalog, path, category, entry.key, entry.page);
  });
  // Does not leave the document that failed in the cache.
  if (error != 0) catalog.cache.Close();
}

CStamp* CStamps::CreateStamp(StampCatalog& catalog, const std::string& file,
                             const std::string& category, const std::string& key,
                             std::int32_t page) {
  // The first file read keeps a name.
  if (const auto found = catalog.stampsByName.find(stamps::NameOfKey(key));
      found != catalog.stampsByName.end())
    return found->second.get();
  auto stamp = std::make_unique<CStamp>(&catalog, file, key, category, page);
  CStamp* made = stamp.get();
  Register(catalog, std::move(stamp));
  return made;
}

// The name must not be in use yet: assigning over an existing entry would destroy its stamp while
// stampsByCategory still pointed to it. CreateStamp checks this beforehand. The category list gets
// the plain pointer first, as ownership then moves into stampsByName.
void CStamps::Register(StampCatalog& catalog, std::unique_ptr<CStamp> stamp) {
  catalog.stampsByCategory[stamp->GetCategory()].push_back(stamp.get());
  catalog.stampsByName[stamp->GetName()] = std::move(stamp);
}

// Finds the stamp by its present category and name, so it has to be called before either is
// changed. The caller receives ownership, and dropping the result destroys the stamp.
std::unique_ptr<CStamp> CStamps::Unregister(StampCatalog& catalog, CStamp* stamp) {
  if (const auto set = catalog.stampsByCategory.find(stamp->GetCategory());
      set != catalog.stampsByCategory.end()) {
    auto& list = set->second;
    list.erase(std::remove(list.begin(), list.end(), stamp), list.end());
  }
  const auto found = catalog.stampsByName.find(stamp->GetName());
  // The name may belong to another stamp; that one stays where it is and null is returned.
  if (found == catalog.stampsByName.end() || found->second.get() != stamp) return nullptr;
  std::unique_ptr<CStamp> owned = std::move(found->second);
  catalog.stampsByName.erase(found);
  return owned;
}

CStamp* CStamps::FindStamp(const std::string& name) {
  StampCatalog& catalog = GetCatalog();
  const auto found = catalog.stampsByName.find(name);
  return found == catalog.stampsByName.end() ? nullptr : found->second.get();
}

std::vector<CStamp*> CStamps::GetCategoryStamps(const std::string& category) {
  StampCatalog& catalog = GetCatalog();
  // Sorts a copy, so the stored list keeps its order of registration. Asking for an unknown
  // category adds an empty list for it, which is why IsCategoryEmpty also tests for an empty list.
  std::vector<CStamp*> stamps = catalog.stampsByCategory[category];
  std::sort(stamps.begin(), stamps.end(), StampBefore);
  return stamps;
}

CStamp* CStamps::GetFirstStamp(const std::string& category) {
  // Checked first so that an unknown category does not gain an empty list through
  // GetCategoryStamps.
  if (!IsKnownCategory(category)) return nullptr;
  const std::vector<CStamp*> stamps = GetCategoryStamps(category);
  return stamps.empty() ? nullptr : stamps.front();
}

bool CStamps::IsCategoryEmpty(const std::string& category) {
  StampCatalog& catalog = GetCatalog();
  const auto found = catalog.stampsByCategory.find(category);
  return found == catalog.stampsByCategory.end() || found->second.empty();
}

const CategorySet& CStamps::GetApplicationCategories() {
  return GetCatalog().applicationCategories;
}

const CategorySet& CStamps::GetUserCategories() { return GetCatalog().userCategories; }

bool CStamps::IsApplicationCategory(const std::string& category) {
  return GetCatalog().applicationCategories.count(category) > 0;
}

bool CStamps::IsStandardCategory(const std::string& category) {
  return GetCatalog().standardCategories.count(category) > 0;
}

// Asks the sets that Scan sorted the categories into, not stampsByCategory, which can hold empty
// lists for names that are no category.
bool CStamps::IsKnownCategory(const std::string& category) {
  StampCatalog& catalog = GetCatalog();
  return catalog.applicationCategories.count(category) > 0 ||
         catalog.userCategories.count(category) > 0;
}

// Files of the application and of the user count together when they share a title.
bool CStamps::HasSeveralFiles(const std::string& category) {
  StampCatalog& catalog = GetCatalog();
  const auto found = catalog.categoryFiles.find(category);
  return found != catalog.categoryFiles.end() && found->second.size() > 1;
}

// One stamp that is not compressed, or whose file cannot be read, makes the answer false; a
// category without stamps gives true. The stamps come sorted by file, so those of one file are
// asked in a row while the cache has it open.
bool CStamps::IsCategoryCompressed(const std::string& category) {
  for (const CStamp* stamp : GetCategoryStamps(category))
    if (!stamp->IsCompressed()) return false;
  return true;
}

void CStamps::Reindex(StampCatalog& catalog, PDDoc doc, const std::string& file) {
  for (const stamps::StampEntry& entry : stamps::ReadStampTree(doc)) {
    const auto found = catalog.stampsByName.find(stamps::NameOfKey(entry.key));
    // A name can occur in several files while the catalogue keeps only the first. If A.pdf and
    // B.pdf both have the name X and the stamp came from A.pdf, reading B.pdf again must not give
    // it B.pdf's page number. Entries the catalogue does not know are passed over, not added.
    if (found != catalog.stampsByName.end() && found->second->GetFile() == file)
      found->second->SetPage(entry.page);
  }
}

}  // namespace vidadi
