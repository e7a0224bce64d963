#pragma once
// Property lists, XML or binary, read and written through libplist. Inside the installer a list is
// a QVariant tree: dictionaries are QVariantMap, arrays QVariantList, strings QString, integers
// qlonglong, reals double, booleans bool, data QByteArray and dates QDateTime.

#include <QString>
#include <QVariant>

namespace patchwell {

/// Reads the property list at `path`. Throws InstallerError naming the file when it cannot be
/// read or is not a whole property list (truncated, damaged, or another format). Any thread.
QVariant ReadPropertyList(const QString& path);

/// Reads the property list at `path`, which must hold a dictionary. Throws as ReadPropertyList
/// does, and when the top is not a dictionary.
QVariantMap ReadPropertyListDictionary(const QString& path);

/// Writes `dictionary` as an XML property list, replacing `path` whole or not at all. Strings,
/// integers, reals and booleans only. Throws InstallerError naming the file on failure.
void WritePropertyList(const QString& path, const QVariantMap& dictionary);

/// The type of `value` as the error messages name it ("a string", "a dictionary", ...).
QString PropertyTypeName(const QVariant& value);

}  // namespace patchwell
