#pragma once
// StPrivateTempFolder: a folder of its own under the system's temporary folder ("<prefix>XXXXXX",
// readable by this user alone, as mkdtemp makes it), removed with everything in it when the
// object goes. Review and report code writes the copies it mails there. Any thread; the object
// is not shared.

#include <filesystem>
#include <string_view>

namespace vidadi {

class StPrivateTempFolder {
 public:
  /// Makes the folder; a refusal of the system raises kFileErrIO + kFileErrorBase.
  explicit StPrivateTempFolder(std::string_view prefix);
  /// Removes the folder and its files; what the system refuses to remove is left to its
  /// cleaning of the temporary folder.
  ~StPrivateTempFolder();
  StPrivateTempFolder(const StPrivateTempFolder&) = delete;
  StPrivateTempFolder& operator=(const StPrivateTempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vidadi
