/*
 * Makes and recognises the PDF files through which one running copy passes comments to the other.
 * Both functions ask for the same private folder and share the prefix and suffix, so a change to
 * the naming has to keep them in step. A finished file is left for its taker; only a failed copy
 * is removed here.
 */
#include "review/instances/handed_comments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "review/instances/runtime_folder.h"

namespace vidadi {

namespace {
constexpr const char* kPrefix = "vidadi.comments.";
constexpr const char* kSuffix = ".pdf";
// Must stay the length of kSuffix: mkstemps skips that many characters at the end to find the
// XXXXXX.
constexpr int kSuffixLength = 4;
}  // namespace

std::string HandedCommentsFile(const std::string& from, std::string& why) {
  const std::string folder = PrivateRuntimeFolder(why);
  if (folder.empty()) return {};
  std::string name = folder + "/" + kPrefix + "XXXXXX" + kSuffix;
  std::vector<char> path(name.begin(), name.end());
  path.push_back('\0');
  const int made = mkstemps(path.data(), kSuffixLength);
  if (made < 0) {
    why = "cannot make a file in " + folder + ": " + std::strerror(errno);
    return {};
  }
  close(made);
  name = path.data();
  std::error_code error;
  // mkstemps has already created the file, empty, so without overwrite_existing the copy would
  // fail.
  std::filesystem::copy_file(from, name, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    why = "cannot copy " + from + " to " + name + ": " + error.message();
    std::filesystem::remove(name, error);
    return {};
  }
  return name;
}

bool IsHandedCommentsFile(const std::string& path) {
  std::string why;
  const std::string folder = PrivateRuntimeFolder(why);
  if (folder.empty()) return false;
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  if (file.parent_path() != std::filesystem::path(folder) || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix) || name.find('/') != std::string::npos)
    return false;
  // lstat judges a symbolic link as itself, so a link fails S_ISREG whatever it points to.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid();
}

}  // namespace vidadi
