#pragma once
// The file an appended update goes on: the bytes the document was last read
// from or saved to, kept open so that a later save can copy them whole even
// after the file at its path was replaced.

#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>

class InputSource;

namespace verdant {

/// How a file's last cross-reference section is written.
enum class XrefKind { kTable, kStream };

class SaveBase {
 public:
  /// Takes `fd` (open for reading) and reads the file's end: where its last
  /// cross-reference section starts and of which kind it is. Raises a host
  /// error naming `name` when the end is not that of a PDF file.
  SaveBase(int fd, std::string name);
  ~SaveBase();
  SaveBase(const SaveBase&) = delete;
  SaveBase& operator=(const SaveBase&) = delete;

  /// Opens `path` for reading as a base; null when it cannot be one (a
  /// damaged end, no read access): such a document is saved whole.
  static std::unique_ptr<SaveBase> Open(const std::string& path);

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  off_t length() const { return length_; }
  /// The offset of the last cross-reference section (its startxref).
  off_t last_xref() const { return lastXref_; }
  XrefKind xref_kind() const { return kind_; }
  /// Whether the file ends with a line end (an update then needs none first).
  bool ends_with_eol() const { return endsWithEol_; }
  /// Whether `path` names this very file (through any symbolic link),
  /// untouched since it was opened: same file, length and modification time.
  /// A save with nothing to add then has nothing to write.
  bool IsUntouchedAt(const std::string& path) const;

  /// An input source of the PDF library over the bytes; it keeps its own
  /// descriptor, so it may outlive this.
  std::shared_ptr<InputSource> NewInput() const;
  /// Copies every byte to `write`, in pieces.
  template <typename Write>
  void CopyTo(Write&& write) const;

 private:
  void ReadEnd();
  std::size_t ReadAt(off_t at, char* out, std::size_t size) const;
  /// Raises: the file is shorter than when it was opened.
  [[noreturn]] void ThrowShortened() const;

  int fd_;
  std::string name_;
  off_t length_ = 0;
  off_t lastXref_ = 0;
  XrefKind kind_ = XrefKind::kTable;
  bool endsWithEol_ = true;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  struct timespec modified_ {};
};

template <typename Write>
void SaveBase::CopyTo(Write&& write) const {
  constexpr std::size_t kPiece = 1 << 20;
  std::unique_ptr<char[]> piece(new char[kPiece]);
  for (off_t at = 0; at < length_;) {
    const std::size_t got = ReadAt(at, piece.get(), kPiece);
    // Written over in place since it was opened: its old bytes are gone.
    if (got == 0) ThrowShortened();
    write(piece.get(), got);
    at += static_cast<off_t>(got);
  }
}

}  // namespace verdant
