/*
 * Puts a finished file in its target's place with a chmod and then a rename, so a reader opening
 * the target finds either the old content or the new, not a mix.
 */
#include "host/document/fdf/fdf_file_replace.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "host/document/model/safe_file_write.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant::fdf {

// Answers 0, or a code made from errno; a null path raises instead. The chmod runs first, so when
// it fails nothing is renamed and the target keeps its content.
std::int32_t ReplaceFile(SXFileSys fileSys, SXPath written, SXPath target) {
  return GuardHostOp("VerdSupport.ReplaceFile", [&] {
    CheckFileSystem(fileSys);
    if (written == nullptr || target == nullptr)
      RaiseError(kErrBadParameter, "VerdSupport.ReplaceFile: a path is missing");
    const std::string from = PathOf(written);
    const std::string to = PathOf(target);
    // The written file was made private; the result is an ordinary file.
    if (::chmod(from.c_str(), SavedFileMode(to)) != 0 || std::rename(from.c_str(), to.c_str()) != 0)
      return static_cast<std::int32_t>(FileErrorFromErrno(errno));
    return std::int32_t{0};
  });
}

}  // namespace verdant::fdf
