#pragma once
// Answers given on the command line to the installer's windows, for unattended updates: each
// window, when it appears, takes the next answer given for its name ("licence=accept",
// "quit-apps=continue", "choose=/opt/verdant/bin/verdant"). An unattended run never waits for a
// person: a window without an answer takes its safe default (decline, cancel, OK).

#include <QString>
#include <QStringList>
#include <optional>

namespace patchwell {

class DialogAnswers {
 public:
  /// Sets the answers ("NAME=VALUE" each) and whether the run is unattended. Main thread, once.
  static void Configure(const QStringList& answers, bool unattended);
  /// The next answer for the window `name`, or `fallback` in an unattended run, or nothing when
  /// a person answers. Main thread.
  static std::optional<QString> Take(const QString& name, const QString& fallback);
};

}  // namespace patchwell
