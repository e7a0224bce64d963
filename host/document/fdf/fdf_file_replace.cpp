#include "fdf_file_replace.h"

#include <cerrno>
#include <cstdio>

#include "file_errors.h"
#include "host_errors.h"
#include "served_path.h"

namespace verdant::fdf {

std::int32_t ReplaceFile(SXFileSys fileSys, SXPath written, SXPath target) {
  return GuardHostOp("VerdSupport.ReplaceFile", [&] {
    CheckFileSystem(fileSys);
    if (written == nullptr || target == nullptr)
      RaiseError(kErrBadParameter, "VerdSupport.ReplaceFile: a path is missing");
    if (std::rename(PathOf(written).c_str(), PathOf(target).c_str()) == 0) return std::int32_t{0};
    return static_cast<std::int32_t>(FileErrorFromErrno(errno));
  });
}

}  // namespace verdant::fdf
