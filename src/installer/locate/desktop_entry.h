#pragma once
// XDG desktop entries as the installer uses them: to find the program that an application
// identifier or a link on the desktop starts.

#include <QString>

namespace patchwell {

/// The program started by the desktop entry file at `path`: the first word of its "Exec" key,
/// unquoted and unescaped, looked up in PATH when it has no slash, with symbolic links followed.
/// Empty when the file is no desktop entry or names no program that exists. Any thread.
QString ProgramOfDesktopEntry(const QString& path);

/// The desktop entry "<identifier>.desktop" in the XDG applications folders (XDG_DATA_HOME first,
/// then each of XDG_DATA_DIRS), or empty.
QString FindDesktopEntry(const QString& identifier);

}  // namespace patchwell
