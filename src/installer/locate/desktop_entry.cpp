#include "installer/locate/desktop_entry.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace patchwell {

namespace {

constexpr qint64 kMaxEntryBytes = 1024 * 1024;

// Undoes the escapes of a string value: \s \n \t \r and \\.
QString UnescapeValue(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const QChar next = value[++i];
    if (next == QLatin1Char('s'))
      out += QLatin1Char(' ');
    else if (next == QLatin1Char('n'))
      out += QLatin1Char('\n');
    else if (next == QLatin1Char('t'))
      out += QLatin1Char('\t');
    else if (next == QLatin1Char('r'))
      out += QLatin1Char('\r');
    else
      out += next;
  }
  return out;
}

// The first word of an Exec value: a quoted word keeps its spaces, and in it a backslash takes
// the next character as it stands.
QString FirstWord(const QString& exec) {
  QString word;
  qsizetype i = 0;
  while (i < exec.size() && exec[i].isSpace()) ++i;
  if (i < exec.size() && exec[i] == QLatin1Char('"')) {
    for (++i; i < exec.size() && exec[i] != QLatin1Char('"'); ++i) {
      if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size()) ++i;
      word += exec[i];
    }
    return word;
  }
  while (i < exec.size() && !exec[i].isSpace()) word += exec[i++];
  return word;
}

}  // namespace

QString ProgramOfDesktopEntry(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntryBytes) return {};
  bool inMainGroup = false;
  QString exec;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inMainGroup = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (inMainGroup && line.startsWith(QLatin1String("Exec"))) {
      const qsizetype equals = line.indexOf(QLatin1Char('='));
      if (equals > 0 && line.left(equals).trimmed() == QLatin1String("Exec")) {
        exec = UnescapeValue(line.mid(equals + 1).trimmed());
        break;
      }
    }
  }
  QString program = FirstWord(exec);
  if (program.isEmpty()) return {};
  if (!program.contains(QLatin1Char('/'))) program = QStandardPaths::findExecutable(program);
  if (program.isEmpty()) return {};
  return QFileInfo(program).canonicalFilePath();
}

QString FindDesktopEntry(const QString& identifier) {
  if (identifier.isEmpty() || identifier.contains(QLatin1Char('/'))) return {};
  const QStringList folders =
      QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
  for (const QString& folder : folders) {
    const QString candidate = folder + QLatin1Char('/') + identifier + QStringLiteral(".desktop");
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return {};
}

}  // namespace patchwell
