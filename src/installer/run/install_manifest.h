#pragma once
// The self-repair manifest of an installed application: "SHInit.xml" in its records names the
// manifest (by default "ENU80SelfHeal.xml"), which lists every installed file, relative to the
// prefix, with its SHA-256. An update package holds the same records for the version it
// installs, in payload/NAME/share/NAME.

#include <QByteArray>
#include <QString>
#include <vector>

namespace patchwell {

struct ManifestEntry {
  QString path;       // relative to the prefix, without "." or ".." parts
  QByteArray sha256;  // lower-case hex
};

/// The manifest's name in the text of "SHInit.xml". Throws InstallerError with `where` when it
/// names none, or a name that is not a plain file name.
QString ManifestNameIn(const QByteArray& shInit, const QString& where);

enum class BadEntries { kRefuse, kSkip };

/// The entries of a manifest's text. With kRefuse an entry whose path could leave the prefix or
/// whose digest is not 64 hex digits throws InstallerError with `where`; with kSkip it is left
/// out with a log line. A text that is not well-formed throws either way.
std::vector<ManifestEntry> ManifestEntriesIn(const QByteArray& text, const QString& where,
                                             BadEntries bad);

/// True when `path` is relative and stays inside the folder it is joined to.
bool IsInsidePath(const QString& path);

/// The largest records file read (SHInit.xml, a manifest).
inline constexpr qint64 kMaxRecordBytes = 64 * 1024 * 1024;

}  // namespace patchwell
