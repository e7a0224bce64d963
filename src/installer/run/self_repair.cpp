#include "installer/run/self_repair.h"

#include <cstdio>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/locate/app_bundle.h"

namespace patchwell {

namespace {

struct ManifestEntry {
  QString path;       // relative to the installation's folder
  QByteArray sha256;  // lower-case hex
};

QString ReadManifestName(const QString& shInitPath) {
  QFile file(shInitPath);
  if (!file.open(QIODevice::ReadOnly))
    throw InstallerError(shInitPath + ": cannot be read: " + file.errorString());
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("selfHealFile")) {
      const QString name = xml.readElementText().trimmed();
      if (name.isEmpty() || name.contains(QLatin1Char('/')))
        throw InstallerError(shInitPath + ": \"" + name + "\" is not a manifest's name");
      return name;
    }
  }
  throw InstallerError(shInitPath + ": names no self-repair manifest" +
                       (xml.hasError() ? ": " + xml.errorString() : QString()));
}

bool IsSafeRelative(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return false;
  const QString clean = QDir::cleanPath(path);
  return clean == path && clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

std::vector<ManifestEntry> ReadManifest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw InstallerError(path + ": cannot be read: " + file.errorString());
  QXmlStreamReader xml(&file);
  std::vector<ManifestEntry> entries;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("file")) continue;
    ManifestEntry entry{xml.attributes().value(QLatin1String("path")).toString(),
                        xml.attributes().value(QLatin1String("sha256")).toLatin1().toLower()};
    if (!IsSafeRelative(entry.path) || entry.sha256.size() != 64)
      throw InstallerError(path + " line " + QString::number(xml.lineNumber()) +
                           ": a file entry with a bad path or digest");
    entries.push_back(entry);
  }
  if (xml.hasError())
    throw InstallerError(path + " line " + QString::number(xml.lineNumber()) + ": " +
                         xml.errorString());
  return entries;
}

QByteArray DigestOf(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return hash.result().toHex();
}

// Copies `source` over `target` through a temporary file beside it, so that a failure leaves
// the old file in place.
bool PutBack(const QString& source, const QString& target, QString& why) {
  const QFileInfo info(target);
  if (!QDir().mkpath(info.absolutePath())) {
    why = "cannot make the folder " + info.absolutePath();
    return false;
  }
  const QString temporary = info.absolutePath() + "/." + info.fileName() + ".patchwell-repair";
  QFile::remove(temporary);
  QFile in(source);
  if (!in.copy(temporary)) {
    why = in.errorString();
    QFile::remove(temporary);
    return false;
  }
  QFile::setPermissions(temporary, QFile::permissions(source));
  if (std::rename(QFile::encodeName(temporary).constData(),
                  QFile::encodeName(target).constData()) != 0) {
    why = QStringLiteral("cannot replace it");
    QFile::remove(temporary);
    return false;
  }
  return true;
}

}  // namespace

RepairOutcome RepairApplication(const QString& programPath, const QString& payload) {
  const AppBundle bundle = AppBundle::Of(programPath);
  const QString manifest = bundle.resources + '/' + ReadManifestName(bundle.shInitPath());
  RepairOutcome outcome;
  for (const ManifestEntry& entry : ReadManifest(manifest)) {
    ++outcome.checked;
    const QString target = bundle.root + '/' + entry.path;
    if (DigestOf(target) == entry.sha256) continue;
    const QString source = payload + '/' + entry.path;
    QString why;
    if (DigestOf(source) != entry.sha256) {
      why = QStringLiteral("the package does not hold this file as the manifest has it");
    } else if (PutBack(source, target, why)) {
      Log("repaired " + target);
      ++outcome.repaired;
      continue;
    }
    Log("cannot repair " + target + ": " + why);
    ++outcome.failed;
  }
  return outcome;
}

int RunRepair(const QString& programPath, const QString& payload) {
  try {
    const RepairOutcome outcome = RepairApplication(programPath, payload);
    Log(programPath + ": " + QString::number(outcome.checked) + " files checked, " +
        QString::number(outcome.repaired) + " repaired, " + QString::number(outcome.failed) +
        " could not be repaired");
    return outcome.failed == 0 ? 0 : 1;
  } catch (const InstallerError& error) {
    Log(error.why());
    return 2;
  }
}

}  // namespace patchwell
