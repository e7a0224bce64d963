#include "installer/update_engine.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <thread>

#include "installer/core/install_log.h"
#include "installer/core/installer_error.h"
#include "installer/core/installer_texts.h"
#include "installer/core/property_list.h"
#include "installer/locate/app_locator.h"
#include "installer/locate/app_validator.h"
#include "installer/package/language_check.h"
#include "installer/run/privileged_runner.h"
#include "installer/run/script_run.h"
#include "installer/ui/installer_dialogs.h"

namespace patchwell {

namespace {

const char* const kFailedMessageKey = "102";

// The installed program's metadata: `partial` below the installation's folder, or pmi.plist in
// its records.
QVariantMap ReadMetadata(const AppBundle& app, const QString& partial) {
  const QString path =
      partial.isEmpty() ? app.resources + QStringLiteral("/pmi.plist") : app.root + partial;
  if (!QFileInfo::exists(path)) return {};
  return ReadPropertyListDictionary(path);
}

}  // namespace

UpdateEngine::UpdateEngine(QString selfPath, QString resources)
    : selfPath_(std::move(selfPath)), resources_(resources), manager_(resources) {}

QString UpdateEngine::EscapedForScript(const QString& path) {
  QString escaped;
  for (const QChar c : path) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`') ||
        c == QLatin1Char('"'))
      escaped += QLatin1Char('\\');
    escaped += c;
  }
  return escaped;
}

QString UpdateEngine::AppName() const {
  if (!config_.locate.executableNameNoExt.isEmpty()) return config_.locate.executableNameNoExt;
  return apps_.entries.empty() ? QStringLiteral("the application") : apps_.primaryName();
}

ExitStatus UpdateEngine::Run() {
  QFile list(resources_ + QStringLiteral("/app_list.txt"));
  if (!list.exists()) {
    Log(QStringLiteral("FATAL ERROR:  app_list.txt not found."));
    return ExitStatus::kFailed;
  }
  if (!list.open(QIODevice::ReadOnly)) {
    Log("FATAL ERROR:  app_list.txt cannot be read: " + list.errorString());
    return ExitStatus::kFailed;
  }
  try {
    apps_ = ParseAppList(list.readAll());
  } catch (const InstallerError& error) {
    Log("FATAL ERROR:  " + error.why());
    return ExitStatus::kFailed;
  }
  const ExitStatus status = Launched();
  manager_.Cleanup(config_.updaterAppId);
  return status;
}

ExitStatus UpdateEngine::Launched() {
  const QString configPath = resources_ + QStringLiteral("/configuration.plist");
  if (!QFileInfo::exists(configPath)) {
    Log(QStringLiteral("FATAL ERROR:  configuration.plist could not be found."));
    return ExitStatus::kFailed;
  }
  try {
    config_ = ReadConfiguration(configPath);
  } catch (const InstallerError& error) {
    Log("Configuration data not found: " + error.why());
    return ReportFailed();
  }
  if (!DisplayLicence()) return ReportCancelled();

  const AppValidator validator(config_.locate, config_.validate, apps_.primaryName());
  const QString path = AppLocator(validator, manager_).Locate();
  if (path.isEmpty()) {
    Log(AppName() + ": no installed copy that this update applies to was found");
    if (!UnderUpdateManager()) return ReportCancelled();
    manager_.SetResults(InstallerResult::kFailed);
    return ExitStatus::kFailed;
  }
  Log("updating " + path);
  const AppBundle app = AppBundle::Of(path);
  // The running applications are those of this copy, so they are looked for once it is found.
  QStringList programs;
  for (const AppEntry& entry : apps_.entries) programs.append(entry.name);
  running_.emplace(resources_, app.root, programs);
  if (!running_->ShutDown()) return ReportCancelled();
  try {
    if (IsAppNewerThanUpdate(app)) return ReportUpToDate();
  } catch (const InstallerError& error) {
    Log(error.why());
    return ReportFailed();
  }
  switch (PatchLanguagesFitApp(resources_, app.shInitPath())) {
    case LanguageFit::kFits:
      break;
    case LanguageFit::kWrongLanguage:
      ShowAlert(Text("Update Failed title"), Text("Wrong Language Message"));
      return ReportCancelled();
    case LanguageFit::kUnreadable:
      return ReportCancelled();
  }
  // The program may have been started again since the applications were asked to quit.
  if (IsProgramRunning(resources_, app.program) == 1 && !running_->ShutDown())
    return ReportCancelled();
  switch (UpdateApp(app)) {
    case UpdateResult::kCancelled:
      return ReportCancelled();
    case UpdateResult::kFailed:
      return ReportFailed();
    case UpdateResult::kDone:
      break;
  }
  ReportUpToDate();
  return ExitStatus::kDone;
}

ExitStatus UpdateEngine::ReportUpToDate() {
  if (UnderUpdateManager())
    manager_.SetResults(InstallerResult::kUpToDate);
  else
    ShowAlert(Text("UpToDate Title"), Text("Up to date message", AppName()));
  return ExitStatus::kDone;
}

ExitStatus UpdateEngine::ReportFailed() {
  if (UnderUpdateManager())
    manager_.SetResults(InstallerResult::kFailed, QString::fromLatin1(kFailedMessageKey));
  else
    ShowAlert(Text("Update Failed title"), Text("Update failed message", AppName()));
  return ExitStatus::kFailed;
}

ExitStatus UpdateEngine::ReportCancelled() {
  if (UnderUpdateManager()) manager_.SetResults(InstallerResult::kCancelled);
  Log(AppName() + ": the update was cancelled");
  return ExitStatus::kCancelled;
}

bool UpdateEngine::DisplayLicence() const {
  // A package without an agreement has nothing to accept.
  const QDir folder(resources_ + QStringLiteral("/eulas/html"));
  const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  if (pages.isEmpty()) return true;
  return AskToAcceptLicence(folder.filePath(pages.front()));
}

bool UpdateEngine::IsAppNewerThanUpdate(const AppBundle& app) const {
  const QVariantMap metadata = ReadMetadata(app, config_.locate.pmiPlistPartialPath);
  const QString where = app.program + ": installer metadata";
  if (config_.targetUpdateRevision) {
    const QVariant installed = metadata.value(QStringLiteral("PMIProductUpdateRevision"), 0LL);
    if (installed.typeId() != QMetaType::LongLong && installed.typeId() != QMetaType::Double)
      throw InstallerError(where + ": \"PMIProductUpdateRevision\" must be a number, not " +
                           PropertyTypeName(installed));
    return *config_.targetUpdateRevision < installed.toDouble();
  }
  if (config_.versionNumber) {
    const QVariant installed =
        metadata.value(QStringLiteral("PMIVersionNumber"), QStringLiteral("0"));
    if (installed.typeId() != QMetaType::QString)
      throw InstallerError(where + ": \"PMIVersionNumber\" must be a string, not " +
                           PropertyTypeName(installed));
    const VersionNumber update =
        VersionNumber::Parse(*config_.versionNumber, QStringLiteral("the update's version"));
    return update < VersionNumber::Parse(installed.toString(), where + ": \"PMIVersionNumber\"");
  }
  return false;
}

bool UpdateEngine::RunPrivileged(PrivilegedRunner& runner, const QString& command,
                                 const QStringList& arguments, ProgressWindow* window) {
  QEventLoop loop;
  std::atomic<bool> done{false};
  // The end is announced to this run's own loop alone.
  std::thread worker([&] {
    runner.Execute(command, arguments);
    done = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  if (window != nullptr && !window->isVisible()) window->show();
  if (!done) loop.exec();
  worker.join();
  return runner.waitStatus() == 0;
}

bool UpdateEngine::RepairFromList(const QString& folder, PrivilegedRunner& runner,
                                  std::size_t index, ProgressWindow* window) {
  const QString& name = apps_.entries[index].name;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  if (entries.isEmpty() && !QDir(folder).exists()) {
    Log(QStringLiteral("FATAL ERROR:  app_list.txt could not be parsed."));
    return false;
  }
  for (const QFileInfo& entry : entries) {
    if (entry.fileName() != name || !entry.isFile() ||
        !QFileInfo::exists(AppBundle::Of(entry.absoluteFilePath()).shInitPath()))
      continue;
    const QString path = entry.absoluteFilePath();
    const QString payload = resources_ + QStringLiteral("/payload/") + name;
    RunPrivileged(runner, selfPath_, {QStringLiteral("--repair"), path, payload}, window);
    if (runner.waitStatus() == 0) return true;
    // Files the check could not repair leave the copy damaged: the update has failed.
    Log("error: " + QString::number(runner.waitStatus()) + " returned from callSelfHealWithPath");
    return false;
  }
  return true;
}

UpdateEngine::UpdateResult UpdateEngine::UpdateApp(const AppBundle& app) {
  PrivilegedRunner runner(selfPath_);
  switch (runner.PreAuthorize()) {
    case PrivilegedRunner::Grant::kCancelled:
      return UpdateResult::kCancelled;
    case PrivilegedRunner::Grant::kError:
      return UpdateResult::kFailed;
    case PrivilegedRunner::Grant::kGranted:
      break;
  }
  std::optional<ProgressWindow> window;
  if (!UnderUpdateManager() && config_.showProgress) window.emplace(AppName());
  ProgressWindow* shown = window ? &*window : nullptr;

  const QString script = resources_ + QStringLiteral("/InstallUpdates.sh");
  if (!QFileInfo::exists(script)) {
    Log(QStringLiteral("FATAL ERROR:  Script InstallUpdates.sh is missing."));
    return UpdateResult::kFailed;
  }
  const auto present = [&app](const AppEntry& entry) {
    const QFileInfo info(app.folder + '/' + entry.name);
    return info.isExecutable() && (info.isFile() || info.isDir());
  };
  for (const AppEntry& entry : apps_.entries) {
    if (!present(entry) && !entry.optional) {
      Log("Fatal Error:  Application " + app.folder + '/' + entry.name +
          " is missing.\nCan't update this application.");
      return UpdateResult::kFailed;
    }
  }
  const std::size_t count = apps_.multiplePayload ? apps_.entries.size() : 1;
  const bool repair = qEnvironmentVariableIsEmpty("RE_build");
  for (std::size_t index = 0; index < count; ++index) {
    const AppEntry& entry = apps_.entries[index];
    if (!present(entry)) {
      Log("Warning:  Application " + app.folder + '/' + entry.name +
          " is missing.\nCan't update this application.");
      continue;
    }
    const QStringList arguments{EscapedForScript(app.folder), entry.name, resources_,
                                QString::number(index)};
    RunPrivileged(runner, script, arguments, shown);
    if (runner.waitStatus() != 0) {
      Log("Install script failed with exit status: " + QString::number(runner.waitStatus()));
      return UpdateResult::kFailed;
    }
    if (repair && !RepairFromList(app.folder, runner, index, shown)) return UpdateResult::kFailed;
  }
  return UpdateResult::kDone;
}

}  // namespace patchwell
