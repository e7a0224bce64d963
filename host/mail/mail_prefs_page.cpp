/*
 * Builds the controls of a preferences page, checks what was entered and keeps it. The window
 * drives it through the callbacks of one static record: Build fills the shared Controls, Validate
 * and Apply read them back through Entered, and Destroy empties them. As that state is a single
 * static, one page can be open at a time. The settings go to WriteMailSettings, while the password
 * takes its own way to the Secret Service.
 */
#include "host/mail/mail_prefs_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "host/mail/desktop_mail_client.h"
#include "host/mail/mail_password.h"
#include "host/mail/mail_settings.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/prefs_pages.h"
#include "host/widgets/toolkit_item.h"

namespace verdant {

namespace {

constexpr int kPageWidth = 480;
constexpr int kPageHeight = 330;
constexpr int kHighestPort = 65535;

// The widgets belong to the page's widget, not to this struct. A QPointer turns null when Qt
// deletes its widget, so a null server tells Validate and Apply that there is no page.
struct Controls {
  QPointer<QLineEdit> server;
  QPointer<QSpinBox> port;
  QPointer<QComboBox> security;
  QPointer<QLineEdit> account;
  QPointer<QLineEdit> password;
  QPointer<QLineEdit> sender;
  QPointer<QLineEdit> client;
  MailSettings shown;  // what the page started from, for what it does not show
};

Controls& Page() {
  static Controls controls;
  return controls;
}

QLineEdit* Line(QWidget* room, const std::string& text, const char* name, const char* hint) {
  auto* edit = new QLineEdit(QString::fromStdString(text), room);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setPlaceholderText(QString::fromUtf8(hint));
  return edit;
}

void Build(QITItem page, VerdPrefsPanelRect* rect, void*) {
  QWidget* room = widgets::ToolkitItem::From(page, "the Mail page").widget();
  const MailSettings settings = ReadMailSettings();
  Controls& c = Page();
  // Entered starts from this copy, so a setting without a control here is written back as it was
  // read.
  c.shown = settings;
  c.server = Line(room, settings.server, "mailServer", "smtp.example.org");
  c.port = new QSpinBox(room);
  c.port->setObjectName(QStringLiteral("mailPort"));
  c.port->setRange(0, kHighestPort);
  // Qt shows the special text at the lowest value, so port 0 reads as "the usual one".
  c.port->setSpecialValueText(QStringLiteral("the usual one"));
  c.port->setValue(settings.port);
  c.security = new QComboBox(room);
  c.security->setObjectName(QStringLiteral("mailSecurity"));
  // Each item carries its enum value as data, and reading and writing go through that, so the
  // items can be reordered freely.
  c.security->addItem(QStringLiteral("None"), static_cast<int>(MailSecurity::kNone));
  c.security->addItem(QStringLiteral("STARTTLS"), static_cast<int>(MailSecurity::kStartTls));
  c.security->addItem(QStringLiteral("TLS"), static_cast<int>(MailSecurity::kTls));
  c.security->setCurrentIndex(c.security->findData(static_cast<int>(settings.security)));
  c.account = Line(room, settings.account, "mailAccount", "no login");
  // The field starts empty even when a password is stored; only the hint speaks of it. Left empty,
  // it changes nothing in Apply.
  c.password = Line(room, "", "mailPassword",
                    settings.account.empty() ? "" : "unchanged (kept in the Secret Service)");
  c.password->setEchoMode(QLineEdit::Password);
  c.sender = Line(room, settings.sender, "mailSender", "the e-mail address of your identity");
  const std::string desktop = DesktopMailClientName();
  // The desktop's name is only a hint: an empty field stays empty in the settings, and
  // MailClientName then asks the desktop again.
  c.client = Line(room, settings.clientName, "mailClient",
                  desktop.empty() ? "the desktop's mail program" : desktop.c_str());
  auto* layout = new QVBoxLayout(room);
  auto* intro = new QLabel(
      QStringLiteral("Mail goes to this server. Without one it is handed to the desktop's mail "
                     "program."),
      room);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Server:"), c.server);
  form->addRow(QStringLiteral("&Port:"), c.port);
  form->addRow(QStringLiteral("S&ecurity:"), c.security);
  form->addRow(QStringLiteral("&Account:"), c.account);
  form->addRow(QStringLiteral("Pass&word:"), c.password);
  form->addRow(QStringLiteral("Sen&der:"), c.sender);
  form->addRow(QStringLiteral("Mail &program:"), c.client);
  layout->addLayout(form);
  layout->addStretch(1);
  // The size is given back relative to the corner that came in: with x at 10, right becomes 490.
  rect->right = rect->x + kPageWidth;
  rect->bottom = rect->y + kPageHeight;
}

void Destroy(void*) {
  Controls& c = Page();
  // The widget may already be gone by now, hence the check. The reset below makes every pointer
  // null, so a late Validate or Apply does nothing.
  if (c.password != nullptr) c.password->clear();
  c = {};
}

// Follows the pointers unchecked; callers first make sure that the page is built.
MailSettings Entered() {
  const Controls& c = Page();
  MailSettings settings = c.shown;
  settings.server = c.server->text().trimmed().toStdString();
  settings.port = c.port->value();
  settings.security = static_cast<MailSecurity>(c.security->currentData().toInt());
  settings.account = c.account->text().trimmed().toStdString();
  settings.sender = c.sender->text().trimmed().toStdString();
  settings.clientName = c.client->text().trimmed().toStdString();
  return settings;
}

bool Validate(void*) {
  const Controls& c = Page();
  if (c.server == nullptr) return true;
  const MailSettings settings = Entered();
  // Only a login is held to this: without an account, an unencrypted connection is accepted.
  if (!settings.account.empty() && settings.security == MailSecurity::kNone) {
    QMessageBox::warning(c.server->window(), QStringLiteral("Preferences"),
                         QStringLiteral("A login needs an encrypted connection: choose STARTTLS "
                                        "or TLS as the mail server's security."));
    return false;
  }
  return true;
}

/// A setting that cannot be kept is said so; the others hold.
void Apply(void*) {
  Controls& c = Page();
  if (c.server == nullptr) return;
  const MailSettings settings = Entered();
  std::string password = c.password->text().toStdString();
  // Emptied at once, so a second Apply without new typing does not store the password again.
  c.password->clear();
  try {
    // The settings go first: when writing them raises, the password is not stored either.
    WriteMailSettings(settings);
    // The item is found by server and account, so a password is stored only when both are filled
    // in.
    if (!password.empty() && !settings.account.empty() && !settings.server.empty())
      StoreMailPassword(settings.server, settings.account, password);
  } catch (const HostError& error) {
    QString why = QString::fromStdString(error.detail());
    if (!why.isEmpty()) why[0] = why[0].toUpper();  // a sentence of its own here
    QMessageBox::warning(c.server->window(), QStringLiteral("Preferences"), why);
  }
  // Reached after a HostError too, since the handler above does not rethrow.
  WipeSecret(password);
}

}  // namespace

// The record is static because the page list holds on to the pointer, and RegisterMailPrefsPage
// recognises the page by that address.
VerdPrefsPanelRecord* MailPrefsPage() {
  static VerdPrefsPanelRecord record{
      .size = sizeof(VerdPrefsPanelRecord),
      .clientData = nullptr,
      .Title = [](void*) { return "Mail"; },
      .Build = &Build,
      .Destroy = &Destroy,
      .Show = nullptr,
      .Hide = nullptr,
      .Validate = &Validate,
      .Apply = &Apply,
  };
  return &record;
}

void RegisterMailPrefsPage() {
  const auto& records = widgets::PrefsPages::Records();
  if (std::find(records.begin(), records.end(), MailPrefsPage()) != records.end()) return;
  widgets::PrefsPages::Register(MailPrefsPage(), InternAtom(kMailSection));
}

}  // namespace verdant
