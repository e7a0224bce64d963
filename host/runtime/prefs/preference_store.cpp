/*
 * Keeps the preferences in memory as a cabinet of section cabinets, loaded by the constructor and
 * written back as a whole by Commit. Find, Put and Remove touch only memory. committed_ holds the
 * formatted bytes of the last load or write, and Commit compares against it to skip needless
 * writes. Preferences() creates the process's store on its first call unless UsePreferenceFile has
 * already set one.
 */
#include "host/runtime/prefs/preference_store.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "host/runtime/cabinet/cabinet_file_format.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/special_folders.h"
#include "verd_files.h"

namespace verdant {

namespace {

constexpr const char* kFileName = "preferences";
constexpr const char* kDamagedSuffix = ".damaged";
constexpr const char* kWritingSuffix = ".new-";

std::unique_ptr<PreferenceStore>& Store() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

std::filesystem::path DefaultFile() {
  const std::optional<std::string> folder = SpecialFolder(kFolderDomainUser, kFolderConfig);
  if (!folder) {
    RaiseError(kErrGeneral, "preferences: neither XDG_CONFIG_HOME nor HOME names a folder");
  }
  return std::filesystem::path(*folder) / kFileName;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), sections_(std::make_unique<Cabinet>()) {
  Load();
}

void PreferenceStore::Load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // none yet: the defaults stand
  std::stringstream bytes;
  bytes << in.rdbuf();
  try {
    sections_ = ParseCabinet(bytes.str());
    for (const Cabinet::Entry& entry : sections_->entries()) {
      // Section, Find and Remove take each top-level value as a cabinet with std::get, which
      // throws on any other type, so a stray entry has to be caught here.
      if (!std::holds_alternative<std::unique_ptr<Cabinet>>(entry.value))
        throw CabinetFormatError(0, "entry \"" + entry.key + "\" is no section");
    }
    // Formatted anew rather than kept as read, because Commit compares against FormatCabinet's
    // output; a file that merely differs in layout then does not count as changed.
    committed_ = FormatCabinet(*sections_);
  } catch (const CabinetFormatError& damage) {
    // Parsing may have succeeded before the section check failed, so the rejected cabinet is
    // replaced here. committed_ is still empty, being set last in the try block.
    sections_ = std::make_unique<Cabinet>();
    std::filesystem::path aside = file_;
    aside += kDamagedSuffix;
    std::error_code ignored;
    std::filesystem::rename(file_, aside, ignored);
    std::cerr << "verdant: the preferences file " << file_.string() << " is damaged ("
              << damage.what() << "); it was set aside as " << aside.string()
              << " and the defaults are used\n";
  }
}

// Creates the section if it is absent, which only Put wants; Find and Remove look it up
// themselves, so neither adds an empty section that would alter the formatted bytes.
Cabinet& PreferenceStore::Section(std::string_view section) {
  CabinetValue* value = sections_->Find(section);
  if (value == nullptr) {
    sections_->Put(section, std::make_unique<Cabinet>());
    value = sections_->Find(section);
  }
  return *std::get<std::unique_ptr<Cabinet>>(*value);
}

const CabinetValue* PreferenceStore::Find(std::string_view section, std::string_view key) {
  const CabinetValue* value = sections_->Find(section);
  if (value == nullptr) return nullptr;
  return std::get<std::unique_ptr<Cabinet>>(*value)->Find(key);
}

void PreferenceStore::Put(std::string_view section, std::string_view key, CabinetValue value) {
  Section(section).Put(key, std::move(value));
}

void PreferenceStore::Remove(std::string_view section, std::string_view key) {
  if (CabinetValue* value = sections_->Find(section))
    std::get<std::unique_ptr<Cabinet>>(*value)->Remove(key);
}

void PreferenceStore::Commit(std::string_view section) {
  (void)section;
  // Every run commits at its end; an unchanged store leaves the file, and
  // what another process wrote there since, alone.
  std::string bytes = FormatCabinet(*sections_);
  std::error_code failure;
  // A file deleted since the last commit is written again even if the store is unchanged.
  if (bytes == committed_ && std::filesystem::exists(file_, failure)) return;
  std::filesystem::create_directories(file_.parent_path(), failure);
  if (failure) {
    RaiseError(FileErrorCode(kFileErrIO), "cannot make the folder of the preferences file " +
                                              file_.string() + ": " + failure.message());
  }
  // Each process writes a file of its own, so two windows saving at once
  // cannot mix their writes; the rename makes the last one whole.
  std::filesystem::path writing = file_;
  // The suffix joins the file name itself, so process 4711 writes preferences.new-4711 in the same
  // folder, where a rename can replace the old file in one step.
  writing += kWritingSuffix + std::to_string(::getpid());
  {
    std::ofstream out(writing, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Pushes buffered bytes out now, so that a failed write shows in the check below and not after
    // the rename.
    out.flush();
    if (!out) {
      // Saved before remove, which may change errno.
      const int why = errno;
      std::filesystem::remove(writing, failure);
      RaiseErrnoError(why, "cannot write the preferences file", writing.string());
    }
  }
  std::filesystem::rename(writing, file_, failure);
  if (failure) {
    RaiseError(FileErrorCode(kFileErrIO),
               "cannot replace the preferences file " + file_.string() + ": " + failure.message());
  }
  // Updated only after the rename succeeded, so a failed commit is tried again by the next one.
  committed_ = std::move(bytes);
}

PreferenceStore& Preferences() {
  if (Store() == nullptr) Store() = std::make_unique<PreferenceStore>(DefaultFile());
  return *Store();
}

// Drops the previous store with its uncommitted changes; references and pointers obtained from it
// no longer hold.
void UsePreferenceFile(std::filesystem::path file) {
  Store() = std::make_unique<PreferenceStore>(std::move(file));
}

// Goes through the file format and back, which makes a deep copy: nested cabinets are built anew,
// not shared.
std::unique_ptr<Cabinet> CopyCabinet(const Cabinet& cabinet) {
  return ParseCabinet(FormatCabinet(cabinet));
}

}  // namespace verdant
