/*
 * Reads the two XML records of an application from bytes that the caller has already loaded.
 * ManifestNameIn stops at the first element that names a manifest, while ManifestEntriesIn walks
 * the whole text and keeps the entries that pass both IsInsidePath and IsHexDigest. The `where`
 * argument only labels messages.
 */
#include "installer/run/install_manifest.h"

#include <QDir>
#include <QXmlStreamReader>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"

namespace patchwell {

namespace {

// A SHA-256 is 32 bytes, so 64 hex digits. Upper case fails here, which is why ManifestEntriesIn
// lowers the digest first; digests made with toHex can then be compared byte for byte.
bool IsHexDigest(const QByteArray& digest) {
  return digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

bool IsInsidePath(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return false;
  // A path must already be in its cleaned form: "share/../bin" cleans to "bin", differs and is
  // refused. "../bin" is unchanged by cleaning, so leading ".." needs its own test.
  const QString clean = QDir::cleanPath(path);
  return clean == path && clean != QLatin1String(".") && clean != QLatin1String("..") &&
         !clean.startsWith(QLatin1String("../"));
}

QString ManifestNameIn(const QByteArray& shInit, const QString& where) {
  QXmlStreamReader xml(shInit);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("selfHealFile")) {
      const QString name = xml.readElementText().trimmed();
      // The name is looked up inside the records folder, so a slash or a dot name would lead to
      // another place.
      if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
          name == QLatin1String(".."))
        throw InstallerError(where + ": \"" + name + "\" is not a manifest's name");
      return name;
    }
  }
  throw InstallerError(where + ": names no self-repair manifest" +
                       (xml.hasError() ? ": " + xml.errorString() : QString()));
}

std::vector<ManifestEntry> ManifestEntriesIn(const QByteArray& text, const QString& where,
                                             BadEntries bad) {
  QXmlStreamReader xml(text);
  std::vector<ManifestEntry> entries;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("file")) continue;
    ManifestEntry entry{xml.attributes().value(QLatin1String("path")).toString(),
                        xml.attributes().value(QLatin1String("sha256")).toLatin1().toLower()};
    if (IsInsidePath(entry.path) && IsHexDigest(entry.sha256)) {
      entries.push_back(entry);
      continue;
    }
    const QString why = where + " line " + QString::number(xml.lineNumber()) +
                        ": a file entry with a bad path or digest (\"" + entry.path + "\")";
    if (bad == BadEntries::kRefuse) throw InstallerError(why);
    Log(why + "; it is left out");
  }
  // atEnd is also true after a parse error, so the loop ends the same way for a broken text.
  // Without this test a manifest cut off halfway would pass as a shorter list.
  if (xml.hasError())
    throw InstallerError(where + " line " + QString::number(xml.lineNumber()) + ": " +
                         xml.errorString());
  return entries;
}

}  // namespace patchwell
