#pragma once
// Where an installed application keeps its parts. A program is PREFIX/bin/NAME, as
// `cmake --install` lays it out; its installation's folder is PREFIX, and its records (Info.plist,
// pmi.plist, SHInit.xml, the self-repair manifest) are in PREFIX/share/NAME. Paths that a package
// gives "relative to the application" are appended to PREFIX.

#include <QString>

namespace patchwell {

struct AppBundle {
  QString program;    // PREFIX/bin/NAME
  QString folder;     // PREFIX/bin
  QString root;       // PREFIX
  QString resources;  // PREFIX/share/NAME
  QString name;       // NAME

  /// The parts of the program at `programPath` (an absolute path).
  static AppBundle Of(const QString& programPath);

  /// "CFBundleIdentifier" of Info.plist in the records, or empty when there is none. Any thread.
  QString Identifier() const;
  /// The records' "SHInit.xml".
  QString shInitPath() const { return resources + QStringLiteral("/SHInit.xml"); }
};

}  // namespace patchwell
