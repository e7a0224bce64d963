#pragma once
// The viewer's preferences: a cabinet per section, kept in one cabinet file
// under the user's XDG config folder (verdant/preferences). Read once when
// first asked; a section reaches the file when it is committed. A file that
// cannot be read is set aside beside it, said so on standard error, and the
// defaults stand.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/runtime/cabinet/cabinet.h"

namespace verdant {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  /// The value of a key of a section, or null.
  const CabinetValue* Find(std::string_view section, std::string_view key);
  void Put(std::string_view section, std::string_view key, CabinetValue value);
  void Remove(std::string_view section, std::string_view key);
  /// Writes the file (every section: the file holds them all), replacing
  /// it whole so that a failure leaves the old one. Raises naming the file.
  /// Writes nothing while the file is there and the store holds what this
  /// store last read from it or wrote to it.
  void Commit(std::string_view section);

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  Cabinet& Section(std::string_view section);

  std::filesystem::path file_;
  std::unique_ptr<Cabinet> sections_;
  std::string committed_;  // the sections as last read or written, formatted
};

/// The store of this process, at the config folder's file.
PreferenceStore& Preferences();
/// Starts the process's store afresh at another file (for tests).
void UsePreferenceFile(std::filesystem::path file);

/// A copy of a cabinet (without its process-local pointer entries).
std::unique_ptr<Cabinet> CopyCabinet(const Cabinet& cabinet);

}  // namespace verdant
