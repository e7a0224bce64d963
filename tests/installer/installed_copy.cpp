/*
 * Builds the installer tests' working data in one temporary tree and starts outside programs on
 * it. Installing, copying, packaging and running the installer all go through RunProgram, which
 * waits for the program and hands back its exit code and output. A test usually copies the
 * pristine prefix, makes a package, runs Patchwell on both and compares digests from before and
 * after. Every path made here hangs off TestRoot, whose folder is deleted at program exit. Setup
 * steps that fail throw, while a failing Patchwell run is returned for the test to judge.
 */
#include "tests/installer/installed_copy.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "installer/core/property_list.h"

extern char** environ;

namespace patchwell::test {

namespace {

// Removes the test root when the program ends.
struct RootCleaner {
  fs::path root;
  ~RootCleaner() {
    // The overload with an error code keeps a failed removal from throwing out of a destructor,
    // which would end the program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// The process id in the name keeps test programs running at the same time apart. The folder is
// made on the first call, and the cleaner holds its own copy of the path.
const fs::path& TestRoot() {
  static const fs::path root = [] {
    const char* base = std::getenv("TMPDIR");
    fs::path folder =
        fs::path(base ? base : "/tmp") / ("patchwell-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Sets 0777 without the two write bits, so 0755 whatever the umask: a run as nobody can enter
    // and read the tree but not write at its top.
    fs::permissions(folder, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    return folder;
  }();
  static const RootCleaner cleaner{root};
  return root;
}

}  // namespace

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

ProgramRun RunProgram(const std::vector<std::string>& argv,
                      const std::map<std::string, std::string>& environment,
                      const std::vector<std::string>& removed) {
  // Numbers the output files, run-1.out, run-2.out and so on, so a later run does not overwrite an
  // earlier one's output.
  static int count = 0;
  const fs::path outFile = TestRoot() / ("run-" + std::to_string(++count) + ".out");
  // The spawn call wants mutable char pointers, so they point into this copy. The strings must not
  // change or move once the pointers are taken; env below is likewise complete before its pointers
  // are collected.
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  std::vector<std::string> env;
  // An inherited variable that is overridden or removed is skipped, so no key appears twice. A key
  // in both environment and removed ends up set, because the additions come afterwards.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('='));
    if (!environment.count(key) && std::find(removed.begin(), removed.end(), key) == removed.end())
      env.push_back(entry);
  }
  for (const auto& [key, value] : environment) env.push_back(key + "=" + value);
  std::vector<char*> envPointers;
  for (std::string& entry : env) envPointers.push_back(entry.data());
  envPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Must follow the opening of descriptor 1: both streams then share one file offset, and errors
  // land among the output in the order written.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int error =
      posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  // Waits again when a signal interrupts the call.
  while (waitpid(pid, &status, 0) < 0) {
  }
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadText(outFile);
  return run;
}

// Asking for the same name again empties the folder, so a path kept from an earlier call loses its
// content.
fs::path FreshFolder(const std::string& name) {
  const fs::path folder = TestRoot() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void CopyTree(const fs::path& from, const fs::path& to) {
  // With -a, links stay links and modes are kept. If the target existed as a folder, cp would put
  // the copy inside it.
  const ProgramRun copy = RunProgram({"cp", "-a", from.string(), to.string()});
  if (copy.exitCode != 0)
    throw std::runtime_error("cannot copy " + from.string() + ": " + copy.output);
}

const fs::path& PristinePrefix() {
  // A failed install throws before the static is set, so the next caller tries again.
  static const fs::path prefix = [] {
    const fs::path where = TestRoot() / "pristine";
    const ProgramRun install =
        RunProgram({"cmake", "--install", VIDADI_BUILD_DIR, "--prefix", where.string(), "--strip"});
    if (install.exitCode != 0)
      throw std::runtime_error("cmake --install failed: " + install.output);
    return where;
  }();
  return prefix;
}

void AddToPayload(const fs::path& package, const std::string& app, const std::string& relative,
                  const std::string& text) {
  const fs::path payload = package / "Resources/payload" / app;
  WriteText(payload / relative, text);
  const fs::path manifest = payload / "share" / app / "ENU80SelfHeal.xml";
  std::string listed = ReadText(manifest);
  // Runs through the path's closing quote, so "bin/a" cannot match the entry of "bin/ab". An entry
  // already there is erased with its newline, leaving one line per path.
  const std::string entry = "\t<file path=\"" + relative + "\" sha256=\"";
  if (const std::size_t at = listed.find(entry); at != std::string::npos)
    listed.erase(at, listed.find('\n', at) - at + 1);
  const std::string digest =
      QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
          .toHex()
          .toStdString();
  listed.insert(listed.rfind("</selfHeal>"), entry + digest + "\"/>\n");
  WriteText(manifest, listed);
}

fs::path PackageFor(const std::string& version, const std::vector<std::string>& options) {
  static int count = 0;
  // The spaces, quotes and dollar sign in the folder name make every script that handles the path
  // quote it properly.
  const fs::path out = TestRoot() / ("package " + std::to_string(++count) + " 'q' \"$x\"");
  std::vector<std::string> argv{std::string(VIDADI_SOURCE_DIR) + "/scripts/package-update"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.insert(argv.end(), {VIDADI_BUILD_DIR, version, out.string()});
  const ProgramRun made = RunProgram(argv);
  if (made.exitCode != 0) throw std::runtime_error("package-update failed: " + made.output);
  return out;
}

ProgramRun RunPatchwell(const PatchwellRun& run) {
  // The command is built from the outside in: each part appended runs whatever follows it.
  std::vector<std::string> argv{"unshare", "--pid", "--fork", "--mount-proc", "--kill-child"};
  if (run.polkit != Polkit::kNone) {
    argv.insert(argv.begin() + 1, {"--mount"});
    argv.push_back(WITH_POLKIT);
  }
  if (!run.startFirst.empty()) {
    // The first program counts once it runs its own file (and not yet the shell's).
    const char* script =
        "\"$1\" & first=$!; tries=0\n"
        "until [ \"$(readlink /proc/$first/exe)\" = \"$(readlink -f \"$1\")\" ] ||"
        " [ $tries -ge 200 ]; do sleep 0.05; tries=$((tries + 1)); done\n"
        "shift; \"$@\"; status=$?\n"
        "if [ -e /proc/$first/exe ] && [ \"$(readlink /proc/$first/exe)\" != \"\" ]; then\n"
        "  echo 'first program: still running'; else echo 'first program: ended'; fi\n"
        "exit $status\n";
    // The second sh becomes $0, which makes the first program $1; shift then leaves the rest of
    // the command in "$@". The wait for it gives up after 200 tries of 0.05 s, about ten seconds.
    argv.insert(argv.end(), {"sh", "-c", script, "sh", run.startFirst});
  }
  // Comes after unshare and the first program, so only what follows runs as nobody.
  if (run.asNobody) argv.insert(argv.end(), {"runuser", "-u", "nobody", "--"});
  if (run.polkit == Polkit::kDismissingAgent) argv.push_back(DISMISSING_AGENT);
  argv.insert(argv.end(), {(run.package / "Patchwell").string(), "--unattended"});
  for (const std::string& answer : run.answers) argv.insert(argv.end(), {"--answer", answer});
  // emplace leaves existing keys alone, so values the test gave win over the defaults below.
  std::map<std::string, std::string> environment = run.environment;
  std::vector<std::string> removed{"DISPLAY", "WAYLAND_DISPLAY"};
  if (run.bare)
    removed.push_back("QT_QPA_PLATFORM");
  else
    environment.emplace("QT_QPA_PLATFORM", "offscreen");
  environment.emplace("XDG_DATA_HOME",
                      run.dataHome.empty() ? FreshFolder("data").string() : run.dataHome.string());
  environment.emplace("XDG_DATA_DIRS", (TestRoot() / "no-desktop-entries").string());
  environment.emplace("XDG_RUNTIME_DIR", FreshFolder("runtime").string());
  return RunProgram(argv, environment, removed);
}

bool PolkitMissing(const ProgramRun& run) { return run.exitCode == 125; }

// Links to folders are not entered, but a link to a file is listed with its target's digest. Empty
// folders, modes and times leave no trace in the result.
std::map<std::string, std::string> Digests(const fs::path& root) {
  std::map<std::string, std::string> digests;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    QFile file(QString::fromStdString(entry.path().string()));
    file.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    digests[fs::relative(entry.path(), root).string()] = hash.result().toHex().toStdString();
  }
  return digests;
}

void WriteManagerData(const fs::path& dataHome, const std::string& appId, const fs::path& client) {
  // The loop below opens Install, Updater and Korvo, and stops at dataHome itself. It compares
  // paths, so dataHome must have no trailing slash.
  const fs::path folder = dataHome / "Korvo/Updater/Install";
  fs::create_directories(folder);
  // Writable by every user, as the tests run the installer as nobody too.
  for (fs::path part = folder; part != dataHome; part = part.parent_path())
    fs::permissions(part, fs::perms::all);
  WritePropertyList(QString::fromStdString((folder / "KorvoUpdaterInstallerData.plist").string()),
                    {{"QUM_APP_ID", QString::fromStdString(appId)},
                     {"QUM_CLIENT_APP_PATH", QString::fromStdString(client.string())}});
}

std::map<std::string, std::string> ManagerResults(const fs::path& dataHome) {
  const fs::path file = dataHome / "Korvo/Updater/Install/KorvoUpdaterInstallerResults.plist";
  if (!fs::exists(file)) return {};
  const QVariantMap results = ReadPropertyListDictionary(QString::fromStdString(file.string()));
  // "code" is set whenever the file exists, if only to an empty string, so an empty map means no
  // file.
  std::map<std::string, std::string> out{
      {"code", results.value("QUM_RESULT_CODE").toString().toStdString()}};
  if (results.contains("QUM_RESULT_MESSAGE"))
    out["message"] = results.value("QUM_RESULT_MESSAGE").toString().toStdString();
  return out;
}

}  // namespace patchwell::test
