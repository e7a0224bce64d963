#include "installer/locate/app_validator.h"

#include <QDir>
#include <QFileInfo>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/core/property_list.h"
#include "installer/locate/app_bundle.h"

namespace patchwell {

namespace {

constexpr int kBase = 256;

// The integer value of a version component: its leading digits, or 0.
qint64 LeadingNumber(const QString& text) {
  qint64 value = 0;
  for (const QChar c : text.trimmed()) {
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
    if (value > (qint64{1} << 40)) break;  // far beyond any component; stops the overflow
  }
  return value;
}

bool SameValue(const QVariant& expected, const QVariant& actual) {
  const auto isNumber = [](const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
  };
  if (isNumber(expected) && isNumber(actual)) return expected.toDouble() == actual.toDouble();
  if (expected.typeId() == QMetaType::QString && actual.typeId() == QMetaType::QString)
    return expected.toString() == actual.toString();
  return expected == actual;
}

}  // namespace

AppValidator::AppValidator(LocateSettings locate, ValidateSettings validate, QString primaryName)
    : locate_(std::move(locate)),
      validate_(std::move(validate)),
      primaryName_(std::move(primaryName)) {}

qint64 AppValidator::Base256(const QString& dotted, qsizetype digits) {
  const QStringList parts = dotted.split(QLatin1Char('.'));
  quint64 value = 0;  // unsigned, so that a carry past 64 bits wraps as the signed result would
  for (qsizetype i = 0; i < digits; ++i)
    value = value * kBase + static_cast<quint64>(i < parts.size() ? LeadingNumber(parts[i]) : 0);
  return static_cast<qint64>(value);
}

QVariant AppValidator::AppKeyValue(const QString& keyName, const QString& filePath,
                                   const QString& fileType, const QString& appPath) {
  if (keyName.isEmpty() || filePath.isEmpty() || appPath.isEmpty()) return {};
  if (fileType != QLatin1String("PLIST")) return {};  // "XML" and "CSL" are never read
  const QString file = AppBundle::Of(appPath).root + filePath;
  try {
    return ReadPropertyListDictionary(file).value(keyName);
  } catch (const InstallerError& error) {
    Log(error.why());
    return {};
  }
}

bool AppValidator::PassesKeyCheck(const QVariantMap& check, const QString& appPath) {
  const QVariant value = AppKeyValue(check.value(QStringLiteral("keyName")).toString(),
                                     check.value(QStringLiteral("filePath")).toString(),
                                     check.value(QStringLiteral("fileType")).toString(), appPath);
  const QString keyType = check.value(QStringLiteral("keyType")).toString();
  if (!value.isValid() || keyType.isEmpty()) return false;
  const QVariant expected = check.value(QStringLiteral("keyValue"));
  if (keyType == QLatin1String("MULT")) {
    if (!expected.isValid()) return true;
    const QVariantList accepted = expected.toList();
    return std::any_of(accepted.begin(), accepted.end(),
                       [&](const QVariant& one) { return SameValue(one, value); });
  }
  if (keyType == QLatin1String("SINGLE")) return !expected.isValid() || SameValue(expected, value);
  if (keyType == QLatin1String("RANGE")) {
    if (!expected.isValid()) return true;
    const QVariantList bounds = expected.toList();
    if (bounds.size() < 2) return false;
    const QString lowest = bounds[0].toString();
    const qsizetype digits = lowest.split(QLatin1Char('.')).size();
    const qint64 number = Base256(value.toString(), digits);
    return Base256(lowest, digits) <= number && number <= Base256(bounds[1].toString(), digits);
  }
  return false;
}

bool AppValidator::IsProperProduct(const QString& path) const {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  if (info.fileName() != primaryName_ ||
      !QFileInfo::exists(info.absolutePath() + '/' + primaryName_))
    return false;
  const AppBundle bundle = AppBundle::Of(path);
  if (!validate_.bundleIdentifier.isEmpty()) {
    const QString identifier = bundle.Identifier();
    if (!identifier.isEmpty() && identifier != validate_.bundleIdentifier) return false;
  }
  if (!locate_.requiredRelativePath.isEmpty() &&
      !QFileInfo::exists(QDir::cleanPath(bundle.root + '/' + locate_.requiredRelativePath)))
    return false;
  for (const QVariant& item : validate_.keyChecks) {
    const QVariantMap check = item.toMap();
    if (check.value(QStringLiteral("IsRequired")).toString() != QLatin1String("YES")) continue;
    if (!PassesKeyCheck(check, path)) return false;
  }
  return true;
}

}  // namespace patchwell
