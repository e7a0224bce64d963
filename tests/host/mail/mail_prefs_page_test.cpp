// The "Mail" page of the Preferences window: what the user enters becomes
// the mail settings, the password goes to the Secret Service and never to
// the preference file, and a login over a plain connection is refused.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <iterator>

#include "host/mail/mail_password.h"
#include "host/mail/mail_prefs_page.h"
#include "host/widgets/toolkit_item.h"
#include "tests/host/mail/mail_fixture.h"
#include "tests/support/keyring_session.h"

namespace {

using namespace verdant;
using namespace verdant::testing;
namespace fs = std::filesystem;

// Plays the Preferences window to the mail page: it builds the page through the panel record's
// callbacks, types into the fields, validates, applies and destroys, then reads back the settings,
// the keyring and the raw preference file. Fields are looked up by object name, so those names are
// part of what the test relies on. Validate comes before Apply, first with a combination that must
// be refused and then with one that must pass.
template <typename T>
T* Field(QWidget& page, const char* name) {
  T* field = page.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(field, nullptr) << name;
  return field;
}

TEST(MailPrefsPage, KeepsTheSettingsAndThePasswordOnlyInTheSecretService) {
  std::string why;
  if (SharedKeyring(why) == nullptr) VIDADI_PEER_MISSING(why);
  MailTestApplication();
  const MailScratch scratch("prefs-page");
  const fs::path& folder = scratch.path();
  UseMailSettings(folder, MailSettings{});
  VerdPrefsPanelRecord& record = *MailPrefsPage();
  QWidget room;
  widgets::ToolkitItem item(&room, widgets::ItemKind::kGroup, 0, 0, nullptr);
  VerdPrefsPanelRect rect{0, 0, 0, 0};
  record.Build(item.qit(), &rect, record.clientData);
  Field<QLineEdit>(room, "mailServer")->setText("smtp.example.org");
  Field<QSpinBox>(room, "mailPort")->setValue(2525);
  QComboBox* security = Field<QComboBox>(room, "mailSecurity");
  Field<QLineEdit>(room, "mailAccount")->setText("reviewer");
  Field<QLineEdit>(room, "mailPassword")->setText("s3cret-wörd");
  Field<QLineEdit>(room, "mailClient")->setText("Example Mail");

  // With an account filled in, "None" would send the login unencrypted, which is the combination
  // Validate must refuse.
  security->setCurrentIndex(security->findText("None"));
  QString warned;
  QTimer closer;  // the warning's OK, pressed as a user would once it shows
  // Validate blocks in the message box's own event loop, and the timer fires inside that loop.
  // Ticks before the box is up find no message box and do nothing; without the timer the test
  // would wait forever.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      warned = box->text();
      box->accept();
    }
  });
  closer.start(20);
  EXPECT_FALSE(record.Validate(record.clientData)) << "a login over a plain connection";
  // Stopped before the second Validate, so that the closer cannot quietly accept a later box.
  closer.stop();
  EXPECT_TRUE(warned.contains("STARTTLS")) << warned.toStdString();
  // Only the security changes, so the pass below is due to it and not to another field.
  security->setCurrentIndex(security->findText("TLS"));
  ASSERT_TRUE(record.Validate(record.clientData));
  record.Apply(record.clientData);
  EXPECT_TRUE(Field<QLineEdit>(room, "mailPassword")->text().isEmpty());
  record.Destroy(record.clientData);

  const MailSettings stored = ReadMailSettings();
  EXPECT_EQ(stored.server, "smtp.example.org");
  EXPECT_EQ(stored.port, 2525);
  EXPECT_EQ(stored.security, MailSecurity::kTls);
  EXPECT_EQ(stored.account, "reviewer");
  EXPECT_EQ(stored.clientName, "Example Mail");
  EXPECT_EQ(FindMailPassword("smtp.example.org", "reviewer").value_or(""), "s3cret-wörd");
  std::ifstream file(folder / "preferences", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Finding the server name first proves that the file was written and holds readable text;
  // otherwise the missing password below would prove nothing.
  EXPECT_NE(bytes.find("smtp.example.org"), std::string::npos);
  // Searches for the ASCII start of "s3cret-wörd" only, so the encoding of the ö cannot hide a
  // match.
  EXPECT_EQ(bytes.find("s3cret"), std::string::npos) << "the password is in the preference file";
  // The keyring is shared by the whole program, so the entry must not stay for other tests.
  ForgetMailPassword("smtp.example.org", "reviewer");
  fs::remove_all(folder);
}

}  // namespace
