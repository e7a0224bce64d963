#pragma once
// CHostPath: the owner of one host path and the file system it belongs to.
//
// A holder may have no path (a path that could not be made shows so); the
// operations on such a holder do nothing or answer empty results.

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace vidadi {

class CHostText;

/// Accepted kinds of CHostPath::IsPDFOrFDF.
enum class PDFOrFDF : std::int32_t { kPDF = 0, kFDF = 1, kEither = 2 };

/// What CHostPath::ToHostText writes. The old platform's path forms are all
/// the one POSIX path here.
enum class PathTextForm : std::int32_t {
  kPath = 0,              // the absolute path
  kDIPath = 1,            // the "/"-separated path: the absolute path here
  kDIPathAlt = 2,         // a second name of kDIPath
  kPlatformBytes = 3,     // the path's bytes read in the document script
  kName = 4,              // the item's name
  kDisplayName = 5,       // the name as the viewer shows it
  kDisplayNameBytes = 6,  // the same, through the display name's bytes
};

class CHostPath {
 public:
  CHostPath() = default;
  /// Keeps the file system and a copy of the path (never the path itself).
  CHostPath(SXFileSys fileSys, SXPath path);
  /// SetFromCString.
  CHostPath(const char* text, bool diPath);
  CHostPath(const CHostPath& other);
  CHostPath(CHostPath&& other) noexcept;
  CHostPath& operator=(CHostPath other) noexcept;
  ~CHostPath();

  SXFileSys fileSys() const { return fileSys_; }
  SXPath path() const { return path_; }
  bool HasPath() const { return path_ != nullptr; }

  /// Releases the held path and keeps a copy of `path` (when given); the file
  /// system becomes the given one, else stays, else the default. Answers the
  /// held path.
  SXPath AssignCopy(SXPath path, SXFileSys fileSys = nullptr);
  /// The same, but the holder takes `path` itself.
  void Adopt(SXPath path, SXFileSys fileSys = nullptr);
  /// Gives the held path to the caller, who releases it.
  SXPath TakePath();

  /// A path from a C text: device-independent ("/"-separated) or platform
  /// form; both are POSIX paths here. Null or empty leaves no path.
  void SetFromCString(const char* text, bool diPath);
  /// The same from a host text: with `diPath` the text itself, else its
  /// bytes in the document script. A null or empty text leaves no path.
  void SetFromText(SXText text, bool diPath);
  /// The child `name` of the held folder path.
  void SetToChild(const char* name);
  /// The child "name.extension", joined by "." unless the extension starts
  /// with one; a null name changes nothing.
  void SetToChildName(const char* name, const char* extension);
  /// The child named by a host text and an extension (in the document
  /// script), joined by "." unless the extension starts with one; a null or
  /// empty name changes nothing.
  void SetToChildText(SXText name, const char* extension);
  /// A special folder (VerdFolderDomain, VerdSpecialFolder); answers the
  /// host's code, 0 when found.
  std::int32_t SetToSpecialFolder(std::int32_t domain, std::int32_t kind, bool create);
  /// A new temporary file's path; false when the host could not make one.
  bool SetToTempPath();
  /// The folder holding the item, on the same file system; none for "/".
  CHostPath Parent() const;

  /// Holders without path equal each other only; otherwise the file system
  /// decides.
  bool operator==(const CHostPath& other) const;

  bool IsFile() const;
  bool IsFolder() const;
  /// True when the name ends in ".pdf" or ".fdf" (any case) as `accept`
  /// allows; with `checkContent` the file must also start (in its first
  /// 1024 bytes) with the matching "%PDF-" or "%FDF-" header.
  bool IsPDFOrFDF(bool checkContent, PDFOrFDF accept) const;
  /// False when the host could not create the folder.
  bool CreateFolder(bool withParents);
  /// Removes the file; a failure is ignored.
  void DeleteFile();

  /// A new host text of the path in a form; no text without a path, for an
  /// unknown form, or when the host has no (or an empty) answer.
  CHostText ToHostText(PathTextForm form) const;
  /// The absolute path text; empty without a path.
  std::string ToDIPathString() const;
  /// The item's name; empty without a path.
  std::string GetFileName() const;
  /// Base name and extension (without "."); false when there is no name.
  bool SplitFileName(std::string& base, std::string& extension) const;
  std::string GetBaseName() const;

 private:
  SXFileSys FileSysOrDefault() const;
  void Release();

  SXFileSys fileSys_ = nullptr;
  SXPath path_ = nullptr;
};

}  // namespace vidadi
