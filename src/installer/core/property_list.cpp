#include "installer/core/property_list.h"

#include <plist/plist.h>

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <cstdlib>
#include <memory>

#include "installer/core/installer_error.h"

namespace patchwell {

namespace {

// A property list is at most this big: every list the installer reads is a few kilobytes.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
// Seconds from 1970 to 2001, the epoch of property-list dates.
constexpr qint64 kPlistEpoch = 978307200;

struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

QVariant ToVariant(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
      QVariantMap map;
      plist_dict_iter iter = nullptr;
      plist_dict_new_iter(node, &iter);
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (key == nullptr) break;
        map.insert(QString::fromUtf8(key), ToVariant(value));
        std::free(key);
      }
      std::free(iter);
      return map;
    }
    case PLIST_ARRAY: {
      QVariantList list;
      const uint32_t size = plist_array_get_size(node);
      for (uint32_t i = 0; i < size; ++i) list.append(ToVariant(plist_array_get_item(node, i)));
      return list;
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(node, &text);
      const QString value = QString::fromUtf8(text ? text : "");
      std::free(text);
      return value;
    }
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return static_cast<qlonglong>(value);  // the format stores negative numbers this way
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      const QByteArray value(bytes, static_cast<qsizetype>(length));
      std::free(bytes);
      return value;
    }
    case PLIST_DATE: {
      int32_t seconds = 0;
      int32_t micro = 0;
      plist_get_date_val(node, &seconds, &micro);
      return QDateTime::fromMSecsSinceEpoch((kPlistEpoch + seconds) * 1000 + micro / 1000,
                                            QTimeZone::utc());
    }
    default:
      return {};
  }
}

}  // namespace

QString PropertyTypeName(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QVariantMap:
      return QStringLiteral("a dictionary");
    case QMetaType::QVariantList:
      return QStringLiteral("an array");
    case QMetaType::QString:
      return QStringLiteral("a string");
    case QMetaType::Bool:
      return QStringLiteral("a boolean");
    case QMetaType::LongLong:
      return QStringLiteral("an integer");
    case QMetaType::Double:
      return QStringLiteral("a real number");
    case QMetaType::QByteArray:
      return QStringLiteral("data");
    case QMetaType::QDateTime:
      return QStringLiteral("a date");
    default:
      return QStringLiteral("nothing");
  }
}

QVariant ReadPropertyList(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw InstallerError(path + ": cannot be read: " + file.errorString());
  if (file.size() > kMaxListBytes)
    throw InstallerError(path + ": is too big for a property list (" +
                         QString::number(file.size()) + " bytes)");
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) throw InstallerError(path + ": is empty");
  plist_t raw = nullptr;
  const bool binary = plist_is_binary(bytes.constData(), static_cast<uint32_t>(bytes.size()));
  if (binary)
    plist_from_bin(bytes.constData(), static_cast<uint32_t>(bytes.size()), &raw);
  else
    plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &raw);
  const PlistNode node(raw);
  if (!node)
    throw InstallerError(path + ": is not a whole " + (binary ? "binary" : "XML") +
                         " property list (truncated or damaged)");
  return ToVariant(node.get());
}

QVariantMap ReadPropertyListDictionary(const QString& path) {
  const QVariant top = ReadPropertyList(path);
  if (top.typeId() != QMetaType::QVariantMap)
    throw InstallerError(path + ": holds " + PropertyTypeName(top) + ", not a dictionary");
  return top.toMap();
}

void WritePropertyList(const QString& path, const QVariantMap& dictionary) {
  const PlistNode root(plist_new_dict());
  for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
    const QVariant& value = it.value();
    plist_t item = nullptr;
    switch (value.typeId()) {
      case QMetaType::Bool:
        item = plist_new_bool(value.toBool());
        break;
      case QMetaType::Int:
      case QMetaType::LongLong:
        item = plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
        break;
      case QMetaType::Double:
        item = plist_new_real(value.toDouble());
        break;
      default:
        item = plist_new_string(value.toString().toUtf8().constData());
        break;
    }
    plist_dict_set_item(root.get(), it.key().toUtf8().constData(), item);
  }
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  const QByteArray text(xml, static_cast<qsizetype>(length));
  plist_to_xml_free(xml);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    throw InstallerError(path + ": cannot be written: " + file.errorString());
}

}  // namespace patchwell
