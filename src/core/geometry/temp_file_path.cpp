#include "core/geometry/temp_file_path.h"

#include <cctype>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

SXPath MakeTempFilePathWithExtension(char letter, SXFileSys& fileSys) {
  // The letter goes into a file name: nothing that could change the folder.
  if (std::isalnum(static_cast<unsigned char>(letter)) == 0)
    RaiseHostError(kErrBadParameter, "a temporary file's letter must be a letter or digit");
  if (fileSys == nullptr) fileSys = gHost.support->DefaultFileSystem();
  const char extension[] = {'.', letter, 'd', 'f', '\0'};
  return gHost.support->CreateTempFile(fileSys, extension);
}

}  // namespace vidadi
