/*
 * Ties a uniquely named temporary folder to an object's lifetime.
 */
#include "core/files/private_temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <string>

#include "core/host/host_error.h"
#include "verd_files.h"

namespace vidadi {

StPrivateTempFolder::StPrivateTempFolder(std::string_view prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp writes the final name over the X's in this buffer, so path_ is taken from it only
  // after success.
  if (mkdtemp(pattern.data()) == nullptr)
    RaiseHostError(kFileErrorBase + kFileErrIO, "no private temporary folder could be made in " +
                                                    pattern + ": " + std::strerror(errno));
  path_ = pattern;
}

StPrivateTempFolder::~StPrivateTempFolder() {
  // With an error code, a system refusal does not throw out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);  // nothing more to do if the system refuses
}

}  // namespace vidadi
