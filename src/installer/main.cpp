// Patchwell: applies an update package to an installed copy of verdant.
//
//   Patchwell [--resources DIR] [--unattended] [--answer NAME=VALUE ...]
//
// and, as root, for the package's scripts: --install-payload FOLDER NAME RESOURCES and
// --repair PROGRAM PAYLOAD; --privileged-runner is the helper that runs them.
//
// The package's resources are in DIR, by default the folder "Resources" beside the program.
// Exit status: 0 updated or already up to date; 1 failed; 2 wrong usage; 3 cancelled.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "installer/core/install_log.h"
#include "installer/run/payload_install.h"
#include "installer/run/privileged_runner.h"
#include "installer/run/self_repair.h"
#include "installer/ui/dialog_answers.h"
#include "installer/update_engine.h"

namespace {

// The administrator's name and password that an update manager may pass in the environment:
// taken out at once, before any child is started, so that no script or helper inherits them.
void TakeCredentialsFromEnvironment() {
  const bool given =
      !qEnvironmentVariableIsEmpty("RE_user") && !qEnvironmentVariableIsEmpty("RE_password");
  unsetenv("RE_user");
  unsetenv("RE_password");
  if (given)
    patchwell::Log(QStringLiteral(
        "RE_user and RE_password are not used: polkit asks for administrator rights itself"));
}

// An unattended update on a machine without a display still runs: its windows answer themselves
// on Qt's offscreen platform, and nothing is shown.
void ChooseOffscreenWhenUnattendedWithoutDisplay(int argc, char** argv) {
  bool unattended = false;
  for (int i = 1; i < argc; ++i)
    unattended = unattended || std::strcmp(argv[i], "--unattended") == 0;
  if (!unattended || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

QString ProgramPath() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a helper that has gone is an error, not the end
  TakeCredentialsFromEnvironment();
  if (argc == 2 && std::strcmp(argv[1], "--privileged-runner") == 0)
    return patchwell::RunPrivilegedHelper();
  if (argc >= 2 && std::strcmp(argv[1], "--install-payload") == 0) {
    if (argc != 5) {
      std::fprintf(stderr, "usage: Patchwell --install-payload FOLDER NAME RESOURCES\n");
      return static_cast<int>(patchwell::InstallStatus::kUsage);
    }
    return static_cast<int>(patchwell::InstallPayload(QString::fromLocal8Bit(argv[2]),
                                                      QString::fromLocal8Bit(argv[3]),
                                                      QString::fromLocal8Bit(argv[4])));
  }
  if (argc >= 2 && std::strcmp(argv[1], "--repair") == 0) {
    if (argc != 4) {
      std::fprintf(stderr, "usage: Patchwell --repair PROGRAM PAYLOAD\n");
      return static_cast<int>(patchwell::ExitStatus::kUsage);
    }
    return patchwell::RunRepair(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }

  ChooseOffscreenWhenUnattendedWithoutDisplay(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Patchwell"));
  QApplication::setApplicationVersion(QStringLiteral(PATCHWELL_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Applies an update package to an installed verdant."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption resources(QStringLiteral("resources"),
                                     QStringLiteral("The package's resource folder."),
                                     QStringLiteral("DIR"));
  const QCommandLineOption unattended(
      QStringLiteral("unattended"),
      QStringLiteral("Never wait for a person: unanswered windows take their safe default."));
  const QCommandLineOption answer(
      QStringLiteral("answer"),
      QStringLiteral("Answers the next window NAME (licence, quit-apps, "
                     "choose, alert) with VALUE."),
      QStringLiteral("NAME=VALUE"));
  parser.addOptions({resources, unattended, answer});
  if (!parser.parse(QApplication::arguments())) {
    std::fprintf(stderr, "Patchwell: %s\n", qPrintable(parser.errorText()));
    return static_cast<int>(patchwell::ExitStatus::kUsage);
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
  if (!parser.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "Patchwell: unexpected argument \"%s\"\n",
                 qPrintable(parser.positionalArguments().front()));
    return static_cast<int>(patchwell::ExitStatus::kUsage);
  }
  patchwell::DialogAnswers::Configure(parser.values(answer), parser.isSet(unattended));

  const QString self = ProgramPath();
  const QString folder = parser.isSet(resources)
                             ? QFileInfo(parser.value(resources)).absoluteFilePath()
                             : QFileInfo(self).absolutePath() + QStringLiteral("/Resources");
  patchwell::UpdateEngine engine(self, QDir::cleanPath(folder));
  return static_cast<int>(engine.Run());
}
