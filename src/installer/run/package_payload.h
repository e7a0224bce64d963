#pragma once
// The files an update package holds for one application (payload/NAME, laid out as the prefix),
// checked against the package's own manifest before anything is installed: every file must be
// listed with its SHA-256 and every listed file must be there, so that a payload changed after
// the package was made is refused whole.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <vector>

#include "installer/run/link_free_folder.h"

namespace patchwell {

struct PayloadFile {
  QString path;       // relative to the payload, as to the prefix
  QByteArray sha256;  // as the manifest lists it (the manifest itself: as read)
  mode_t mode = 0644;
};

/// The files of `payload` (the folder payload/NAME), sorted by path, each checked against the
/// manifest that payload's share/NAME/SHInit.xml names. Throws InstallerError naming the files
/// that are missing, unlisted, changed, or no plain files (a link, say). Runs as root.
std::vector<PayloadFile> ReadPackagePayload(const LinkFreeFolder& payload, const QString& name);

}  // namespace patchwell
