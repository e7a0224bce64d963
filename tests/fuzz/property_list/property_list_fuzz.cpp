// Property lists as an update package brings them, XML or binary: read into the installer's tree,
// or refused with an error that names the file.

#include <unistd.h>

#include <QFile>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "installer/core/installer_error.h"
#include "installer/core/property_list.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Writes each input to one file per process, has the property list read back by path, then visits
// the values of the resulting tree. An InstallerError is an accepted outcome if its text starts
// with that path; any other exception ends the run.
const QString& ListPath() {
  static const QString path =
      QString::fromStdString((std::getenv("TMPDIR") != nullptr ? std::string(std::getenv("TMPDIR"))
                                                               : std::string("/tmp")) +
                             "/property-list-fuzz-" + std::to_string(getpid()) + ".plist");
  return path;
}

struct RemoveAtExit {
  ~RemoveAtExit() { QFile::remove(ListPath()); }
} gRemoveAtExit;

// Recurses through maps and lists so that nested values are asked for their type name too; map
// keys are not visited.
void Touch(const QVariant& value) {
  (void)patchwell::PropertyTypeName(value);
  if (value.typeId() == QMetaType::QVariantMap)
    for (const QVariant& item : value.toMap()) Touch(item);
  else if (value.typeId() == QMetaType::QVariantList)
    for (const QVariant& item : value.toList()) Touch(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QFile file(ListPath());
  // Truncate keeps the tail of a longer earlier input out of this one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  // Closing flushes the buffered bytes before the path is read.
  file.close();
  try {
    Touch(patchwell::ReadPropertyList(ListPath()));
  } catch (const patchwell::InstallerError& error) {
    FUZZ_CHECK(error.why().startsWith(ListPath()));
  }
  return 0;
}
