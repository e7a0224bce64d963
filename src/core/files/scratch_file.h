#pragma once
// ScratchFile: a temporary file of the default file system, open for reading
// and writing, closed, removed and its path released when the holder goes.

#include "verd_types.h"

namespace vidadi {

class ScratchFile {
 public:
  /// Makes and opens a new temporary file; a host refusal raises its file
  /// code + kFileErrorBase and leaves nothing behind. Main thread only.
  ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  /// Closes and removes what is still held; failures are not raised here.
  ~ScratchFile();

  /// The open file (null once closed or released), owned by this holder.
  SXFile file() const { return file_; }
  /// The file's path (null once released), owned by this holder.
  SXPath path() const { return path_; }
  SXFileSys fileSys() const { return fileSys_; }

  /// Closes the file and keeps it on disk under path() while this lives.
  /// A failed close raises; the file counts as closed either way.
  void Close();

  /// Hands the open file and its path to the caller, who closes, removes
  /// and releases them from then on; this holder is empty afterwards.
  void Release(SXFile& file, SXPath& path);

 private:
  void Discard() noexcept;

  SXFileSys fileSys_;
  SXPath path_;
  SXFile file_ = nullptr;
};

}  // namespace vidadi
