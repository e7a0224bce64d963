#pragma once
// The catalogue's one open stamp file: reading stamps walks many of one
// file, so the last file opened stays open until another is wanted or an
// edit begins.

#include <string>

#include "verd_types.h"

namespace vidadi {

class StampFileCache {
 public:
  StampFileCache() = default;
  ~StampFileCache() { Close(); }
  StampFileCache(const StampFileCache&) = delete;
  StampFileCache& operator=(const StampFileCache&) = delete;

  /// The file's document, opened when it is not the cached one; null when
  /// it cannot be read (the cache is empty then).
  PDDoc Open(const std::string& path);
  void Close();
  PDDoc doc() const { return doc_; }
  const std::string& path() const { return path_; }
  /// The category the file names: its title, else its file name without
  /// extension, else the no-category text.
  const std::string& title() const { return title_; }

 private:
  std::string path_;
  PDDoc doc_ = nullptr;
  std::string title_;
};

/// The title of a stamp file's document ("" when it has none).
std::string ReadStampFileTitle(PDDoc doc);
void WriteStampFileTitle(PDDoc doc, const std::string& title);
/// Opens a stamp file for an edit (the caller closes it); null on failure.
PDDoc OpenStampFileForEdit(const std::string& path);
/// Saves and closes; false when the save failed (the document is closed).
bool SaveAndCloseStampFile(PDDoc doc, const std::string& path);
void CloseStampFile(PDDoc doc);

}  // namespace vidadi
