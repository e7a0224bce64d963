#include "installer/package/configuration.h"

#include "installer/core/installer_error.h"
#include "installer/core/property_list.h"

namespace patchwell {

namespace {

// Reads the values of one dictionary, each with the type it must have.
class TypedReader {
 public:
  TypedReader(const QVariantMap& map, QString where) : map_(map), where_(std::move(where)) {}

  QString String(const char* key) const {
    const QVariant value = Get(key, QMetaType::QString, "a string");
    return value.toString();
  }
  bool Boolean(const char* key, bool fallback) const {
    const QVariant value = Get(key, QMetaType::Bool, "a boolean");
    return value.isValid() ? value.toBool() : fallback;
  }
  QVariantMap Dictionary(const char* key) const {
    return Get(key, QMetaType::QVariantMap, "a dictionary").toMap();
  }
  QVariantList Array(const char* key) const {
    return Get(key, QMetaType::QVariantList, "an array").toList();
  }
  QStringList Strings(const char* key) const {
    QStringList strings;
    const QVariantList items = Array(key);
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (items[i].typeId() != QMetaType::QString)
        throw InstallerError(where_ + ": item " + QString::number(i) + " of \"" + key +
                             "\" must be a string, not " + PropertyTypeName(items[i]));
      strings.append(items[i].toString());
    }
    return strings;
  }
  std::optional<double> Number(const char* key) const {
    if (!map_.contains(key)) return std::nullopt;
    const QVariant value = map_.value(key);
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Double)
      throw InstallerError(where_ + ": \"" + key + "\" must be a number, not " +
                           PropertyTypeName(value));
    return value.toDouble();
  }
  bool Has(const char* key) const { return map_.contains(key); }

 private:
  QVariant Get(const char* key, QMetaType::Type type, const char* typeName) const {
    if (!map_.contains(key)) return {};
    const QVariant value = map_.value(key);
    if (value.typeId() != type)
      throw InstallerError(where_ + ": \"" + key + "\" must be " + typeName + ", not " +
                           PropertyTypeName(value));
    return value;
  }

  const QVariantMap& map_;
  QString where_;
};

}  // namespace

Configuration ReadConfiguration(const QString& path) {
  Configuration config;
  config.raw = ReadPropertyListDictionary(path);
  const TypedReader top(config.raw, path);
  const QVariantMap locate = top.Dictionary("locate");
  const TypedReader l(locate, path + ": \"locate\"");
  config.locate.executableName = l.String("executableName");
  config.locate.executableNameNoExt = l.String("executableNameNoExt");
  config.locate.locationPListPath = l.String("locationPListPath");
  config.locate.locationPListKey = l.String("locationPListKey");
  config.locate.bundleIdentifier = l.String("bundleIdentifier");
  config.locate.aliasPath = l.String("AliasPath");
  config.locate.fixedPaths = l.Strings("fixedPaths");
  config.locate.showUI = l.Boolean("showUI", false);
  config.locate.requiredRelativePath = l.String("requiredRelativePath");
  config.locate.pmiPlistPartialPath = l.String("PMIPlistPartialPath");

  const QVariantMap validate = top.Dictionary("validate");
  const TypedReader v(validate, path + ": \"validate\"");
  config.validate.bundleIdentifier = v.String("bundleIdentifier");
  config.validate.keyChecks = v.Array("keyValuesPair");
  for (qsizetype i = 0; i < config.validate.keyChecks.size(); ++i)
    if (config.validate.keyChecks[i].typeId() != QMetaType::QVariantMap)
      throw InstallerError(path + ": item " + QString::number(i) +
                           " of \"keyValuesPair\" must be a dictionary, not " +
                           PropertyTypeName(config.validate.keyChecks[i]));

  config.updaterAppId = top.String("PMIUpdaterAppID");
  config.targetUpdateRevision = top.Number("targetUpdateRevision");
  if (top.Has("PMIVersionNumber")) {
    const QString version = top.String("PMIVersionNumber");
    VersionNumber::Parse(version, path + ": \"PMIVersionNumber\"");
    config.versionNumber = version;
  }
  config.showProgress = top.Boolean("showProgress", true);
  return config;
}

}  // namespace patchwell
