/*
 * Turns property lists on disk into Qt value trees, and dictionaries of simple values back into
 * XML, with libplist doing the parsing and printing. Reading passes through ordered gates: the
 * size limit, the format test, a raw scan of binary lists, then the parse and a recursive copy
 * into QVariants. The library's tree lives only within one call, and callers get values that hold
 * their own copies. Failures leave as an InstallerError whose text starts with the path.
 */
#include "installer/core/property_list.h"

#include <plist/plist.h>

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "installer/core/installer_error.h"

namespace patchwell {

namespace {

// A property list is at most this big: every list the installer reads is a few kilobytes.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
// Seconds from 1970 to 2001, the epoch of property-list dates.
constexpr qint64 kPlistEpoch = 978307200;

// Lets a unique_ptr own a whole tree: freeing the root also frees its children, so only roots may
// be wrapped.
struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

// Most significant byte first, as binary lists store numbers: bytes 01 02 give (1 << 8) | 2 = 258.
// Sizes above 8 would shift the leading bytes out.
std::uint64_t BigEndian(const unsigned char* bytes, int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | bytes[i];
  return value;
}

/// Whether a binary list holds a string or a key with a NUL in it: the library reads such a list,
/// then stops the program when asked for the key's text. Read from the list's own object table; a
/// table that does not add up is left for the library to refuse. Objects never overlap in a sound
/// list, so one whose strings add up to more bytes than the list holds is damaged too.
bool BinaryListHasNulInText(const QByteArray& list) {
  constexpr std::uint64_t kTrailer = 32;
  constexpr int kASCII = 0x5;
  constexpr int kUTF16 = 0x6;
  constexpr int kInteger = 0x1;
  const auto* b = reinterpret_cast<const unsigned char*>(list.constData());
  const auto n = static_cast<std::uint64_t>(list.size());
  // Header and trailer need 40 bytes together; with fewer than 32 the trailer pointer would fall
  // before the buffer.
  if (n < 8 + kTrailer) return false;
  const unsigned char* trailer = b + n - kTrailer;
  const int offsetSize = trailer[6];
  const std::uint64_t objects = BigEndian(trailer + 8, 8);
  const std::uint64_t table = BigEndian(trailer + 24, 8);
  // Dividing instead of multiplying keeps a huge object count from overflowing. It also keeps the
  // loop's table reads inside the buffer: with n = 100, table = 60 and 2-byte entries, at most 20
  // objects pass.
  if (offsetSize < 1 || offsetSize > 8 || table >= n || objects > (n - table) / offsetSize)
    return false;
  std::uint64_t scanned = 0;
  for (std::uint64_t index = 0; index < objects; ++index) {
    const std::uint64_t at = BigEndian(b + table + index * offsetSize, offsetSize);
    if (at >= n - kTrailer) continue;
    // The high half of the marker byte is the type and the low half a length: 0x53 starts a
    // three-character ASCII string.
    const int kind = b[at] >> 4;
    if (kind != kASCII && kind != kUTF16) continue;
    std::uint64_t count = b[at] & 0x0F;
    std::uint64_t start = at + 1;
    // For bytes 5F 10 14 the low half is 15, so an integer follows; 0x10 means 1 << 0 = 1 byte,
    // the count is 0x14 = 20, and the text starts at at + 3.
    if (count == 0x0F) {  // the count follows, as an integer object
      if (start >= n || (b[start] >> 4) != kInteger) continue;
      const int size = 1 << (b[start] & 0x0F);
      if (size > 8 || start + 1 + size > n) continue;
      count = BigEndian(b + start + 1, size);
      start += 1 + size;
    }
    const std::uint64_t unit = kind == kASCII ? 1 : 2;
    // The text must end inside the list, which keeps the byte reads below in bounds.
    if (count > (n - start) / unit) continue;
    scanned += count * unit;
    // The running sum also bounds the work: many table entries naming one long string cannot make
    // the scan read more than n bytes of text.
    if (scanned > n) return true;
    // A UTF-16 unit is NUL only when both its bytes are zero; the letter A is stored as 00 41 and
    // passes.
    for (std::uint64_t c = 0; c < count; ++c)
      if (b[start + c * unit] == 0 && (unit == 1 || b[start + c * unit + 1] == 0)) return true;
  }
  return false;
}

// Copies a node and all below it, recursing once per nesting level. Nodes and string pointers
// still belong to the tree and are not freed here; the iterator, the keys and the data bytes are
// handed over by the library and must be.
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
        // The iterator reports its end by leaving the key null.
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
      // Read with its length: a string of a binary list may hold a NUL, on which the library's
      // copying getter stops the program.
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return text ? QString::fromUtf8(text, static_cast<qsizetype>(length)) : QString();
    }
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      // A stored 2^64 - 1 therefore comes out as -1.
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
      // The 64-bit epoch widens the sum before it is multiplied: 1 second and 500000 microseconds
      // give 978307201500 ms.
      return QDateTime::fromMSecsSinceEpoch((kPlistEpoch + seconds) * 1000 + micro / 1000,
                                            QTimeZone::utc());
    }
    default:
      return {};
  }
}

}  // namespace

// Covers the types ToVariant produces; its invalid QVariant for other nodes is named "nothing".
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
  // Checked before the contents are loaded; the limit also makes the casts to uint32_t below
  // lossless.
  if (file.size() > kMaxListBytes)
    throw InstallerError(path + ": is too big for a property list (" +
                         QString::number(file.size()) + " bytes)");
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) throw InstallerError(path + ": is empty");
  plist_t raw = nullptr;
  const bool binary = plist_is_binary(bytes.constData(), static_cast<uint32_t>(bytes.size()));
  // Must come before the conversion, since a NUL in a key would end the program there instead of
  // raising an error.
  if (binary && BinaryListHasNulInText(bytes))
    throw InstallerError(path + ": is not a whole binary property list (a text in it holds a NUL)");
  if (binary)
    plist_from_bin(bytes.constData(), static_cast<uint32_t>(bytes.size()), &raw);
  else
    plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &raw);
  // Owns the tree from here, so it is freed on return and on a throw; a failed parse leaves it
  // null.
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
    // The dictionary takes over the item, so freeing the root is enough.
    plist_dict_set_item(root.get(), it.key().toUtf8().constData(), item);
  }
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  const QByteArray text(xml, static_cast<qsizetype>(length));
  plist_to_xml_free(xml);
  QSaveFile file(path);
  // The order matters: commit puts the new file in place only after every byte was written, and a
  // failure before that leaves the old file untouched.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    throw InstallerError(path + ": cannot be written: " + file.errorString());
}

}  // namespace patchwell
