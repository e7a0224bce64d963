#pragma once
// Decides whether a program is the installed application an update package is meant for: the
// right name, identifier, parts and versions ("isProperProduct").

#include <QString>
#include <QVariant>

#include "installer/package/configuration.h"

namespace patchwell {

class AppValidator {
 public:
  /// Keeps copies; `primaryName` is the first name of "app_list.txt". Main thread.
  AppValidator(LocateSettings locate, ValidateSettings validate, QString primaryName);

  /// True when the program at `path` is the right product. Missing or unreadable files make it
  /// fail; nothing is thrown.
  bool IsProperProduct(const QString& path) const;

  /// The value under `keyName` of the file `filePath` (appended to the installation's folder as
  /// it stands) of type `fileType`; only "PLIST" files are read, "XML" and "CSL" give nothing.
  static QVariant AppKeyValue(const QString& keyName, const QString& filePath,
                              const QString& fileType, const QString& appPath);

  /// One "keyValuesPair" check against the program at `appPath`.
  static bool PassesKeyCheck(const QVariantMap& check, const QString& appPath);

  /// A dotted version read as a number in base 256 with `digits` components (a missing one is
  /// 0, a component of 256 or more carries into the one before).
  static qint64 Base256(const QString& dotted, qsizetype digits);

  const LocateSettings& locate() const { return locate_; }

 private:
  LocateSettings locate_;
  ValidateSettings validate_;
  QString primaryName_;
};

}  // namespace patchwell
