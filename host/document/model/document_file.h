#pragma once
// The host file a document was read from: opened by the host when the
// document opens, read by the PDF library through it, closed with the
// document. Plug-ins reach it as PDModel.FileOfDoc.

#include <qpdf/InputSource.hh>

#include <memory>
#include <string>

#include "verd_types.h"

namespace verdant {

class DocumentFile {
 public:
  /// Opens the file for reading; raises its file error, naming the path.
  explicit DocumentFile(const std::string& path);
  /// Takes a host file already open for reading (of any file system);
  /// `description` names it in messages.
  DocumentFile(SXFile opened, std::string description);
  /// Closes the file when Close did not; a failure is then dropped, since
  /// this runs only when an open is abandoned.
  ~DocumentFile();
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  SXFile handle() const { return file_; }
  /// A new input source over the file; it must not outlive this.
  std::shared_ptr<InputSource> NewInput() const;
  /// Closes the file; a failure of the system raises its file error.
  void Close();

 private:
  SXFile file_ = nullptr;
  std::string path_;
};

}  // namespace verdant
