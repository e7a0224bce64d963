#pragma once
// "app_list.txt": the applications an update package patches. One line per application, fields
// separated by tabs: its name, then "multiple_payload" on the first line (every entry is updated,
// not only the first) or "optional" on a later one (the application may be missing).

#include <QByteArray>
#include <QString>
#include <vector>

namespace patchwell {

struct AppEntry {
  QString name;           // the program's file name in the installation's bin folder
  bool optional = false;  // a missing program is skipped with a warning
};

struct AppList {
  std::vector<AppEntry> entries;  // never empty; entries[0] is the primary application
  bool multiplePayload = false;

  const QString& primaryName() const { return entries.front().name; }
};

/// Reads the text of "app_list.txt". Lines end in LF or CR LF; empty lines (a final newline
/// included) are skipped. Throws InstallerError when no name is left, when the text is not UTF-8,
/// when a name could leave the folder it is joined to ("..", "/"), or when there are more than
/// kMaxApplications entries.
AppList ParseAppList(const QByteArray& text);

inline constexpr std::size_t kMaxApplications = 256;

}  // namespace patchwell
