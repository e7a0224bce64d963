// Linked into every test program: a runtime folder of the program's own
// when the environment names none. Qt, the host's running-copy links and the
// programs a test starts keep their sockets and locks there; without one each
// would make a folder of its own under the temporary folder and leave it.
// Removed as the program ends.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool NamesAFolder(const char* path) {
  struct stat info {};
  return path != nullptr && *path == '/' && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

class OwnRuntimeFolder {
 public:
  OwnRuntimeFolder() {
    if (NamesAFolder(::getenv("XDG_RUNTIME_DIR"))) return;
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (temp / "verdant-test-runtime-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return;  // the libraries' own default then
    folder_ = name.data();
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  ~OwnRuntimeFolder() {
    if (folder_.empty() || ::getpid() != owner_) return;  // a forked child leaves it alone
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
  OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

 private:
  std::filesystem::path folder_;
  pid_t owner_ = ::getpid();
};

// Made before the program's ordinary statics, removed after them.
const OwnRuntimeFolder gOwnRuntimeFolder __attribute__((init_priority(102)));

}  // namespace
