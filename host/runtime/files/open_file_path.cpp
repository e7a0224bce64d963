#include "open_file_path.h"

#include "served_file.h"
#include "served_path.h"

namespace verdant {

SXPath OpenFilePath(SXFile file) { return NewPath(NormalPath(FileOf(file).path)); }

}  // namespace verdant
