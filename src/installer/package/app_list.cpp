#include "installer/package/app_list.h"

#include <QStringDecoder>
#include <QStringList>

#include "installer/core/installer_error.h"

namespace patchwell {

namespace {

bool IsSafeName(const QString& name) {
  return name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

}  // namespace

AppList ParseAppList(const QByteArray& text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString decoded = decoder(text);
  if (decoder.hasError()) throw InstallerError(QStringLiteral("app_list.txt is not UTF-8 text"));
  AppList list;
  const QStringList lines = decoded.split(QLatin1Char('\n'));
  for (qsizetype number = 0; number < lines.size(); ++number) {
    QString line = lines[number];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QStringList fields = line.split(QLatin1Char('\t'));
    const QString& name = fields.front();
    // An empty name would address the folder itself: skip it, never run the script on it.
    if (name.isEmpty()) continue;
    if (!IsSafeName(name))
      throw InstallerError("app_list.txt line " + QString::number(number + 1) + ": \"" + name +
                           "\" is not a program name");
    if (list.entries.size() == kMaxApplications)
      throw InstallerError("app_list.txt names more than " + QString::number(kMaxApplications) +
                           " applications");
    const QString flag = fields.size() > 1 ? fields[1] : QString();
    AppEntry entry{name, false};
    if (list.entries.empty())
      list.multiplePayload = flag == QLatin1String("multiple_payload");
    else
      entry.optional = flag == QLatin1String("optional");
    list.entries.push_back(entry);
  }
  if (list.entries.empty()) throw InstallerError(QStringLiteral("app_list.txt found but empty."));
  return list;
}

}  // namespace patchwell
