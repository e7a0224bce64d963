#pragma once
// What the mail tests share: a preference file of their own, mail settings
// written through the real store, and a cabinet built as the plug-in
// builds its mails.

#include <stdlib.h>
#include <unistd.h>
#include <QApplication>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/mail/mail_settings.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/cabinet/cabinet_paths.h"
#include "host/runtime/files/served_path.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/unicode_formats.h"
#include "tests/support/keyring_session.h"

namespace verdant::testing {

/// The widgets' application, on the offscreen platform (made once).
inline QApplication& MailTestApplication() {
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "verdant_mail_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *application;
}

/// One private Secret Service for the whole program (the keychain library
/// keeps its first connection), or null with the reason in `why`.
inline KeyringSession* SharedKeyring(std::string& why) {
  static std::string failure;
  static const std::unique_ptr<KeyringSession> session = KeyringSession::Start(failure);
  why = failure;
  return session.get();
}

/// A fresh folder of the test's own under the temporary one, removed with
/// all it holds when the scratch goes (also when the test ends early).
class MailScratch {
 public:
  explicit MailScratch(const std::string& tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("vidadi-mailtest-" + tag + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::filesystem::filesystem_error("making a mail test's folder", pattern,
                                              std::error_code(errno, std::generic_category()));
    path_ = pattern;
  }
  ~MailScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  MailScratch(const MailScratch&) = delete;
  MailScratch& operator=(const MailScratch&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Starts the preferences afresh in `folder` with these mail settings.
inline void UseMailSettings(const std::filesystem::path& folder, const MailSettings& settings) {
  UsePreferenceFile(folder / "preferences");
  WriteMailSettings(settings);
}

/// A mail cabinet as the plug-in makes it: host texts, a path entry.
class MailCabinet {
 public:
  MailCabinet() : cabinet_(cabinet_ops::NewCabinet()) {}
  ~MailCabinet() { cabinet_ops::DestroyCabinet(cabinet_); }
  MailCabinet(const MailCabinet&) = delete;
  MailCabinet& operator=(const MailCabinet&) = delete;

  MailCabinet& Text(const char* key, const std::string& utf8) {
    cabinet_ops::PutText(
        cabinet_, key,
        host_texts::TextFromUnicode(utf8.c_str(), static_cast<std::int16_t>(UnicodeFormat::kUTF8)));
    return *this;
  }
  MailCabinet& Flag(const char* key, bool value) {
    cabinet_ops::PutBool(cabinet_, key, value);
    return *this;
  }
  MailCabinet& Attachment(const std::filesystem::path& file) {
    const SXPath path = NewPath(file.string());
    cabinet_ops::PutPath(cabinet_, "attachment", nullptr, path);
    ReleasePath(nullptr, path);
    return *this;
  }
  SXCabinet get() const { return cabinet_; }

 private:
  SXCabinet cabinet_;
};

}  // namespace verdant::testing
