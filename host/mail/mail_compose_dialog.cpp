#include "host/mail/mail_compose_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace verdant {

namespace {

constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 420;

std::function<bool(QDialog&)>& StandIn() {
  static std::function<bool(QDialog&)> standIn;
  return standIn;
}

class MailComposeDialog : public QDialog {
 public:
  explicit MailComposeDialog(const MailMessage& message, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mailCompose"));
    setWindowTitle(QStringLiteral("Send Mail"));
    resize(kWindowWidth, kWindowHeight);
    const auto line = [this](const std::string& text, const char* name) {
      auto* edit = new QLineEdit(QString::fromStdString(text), this);
      edit->setObjectName(QString::fromUtf8(name));
      return edit;
    };
    to_ = line(message.to, "to");
    cc_ = line(message.cc, "cc");
    bcc_ = line(message.bcc, "bcc");
    subject_ = line(message.subject, "subject");
    attachment_ = line(message.attachmentName, "attachmentName");
    to_->setPlaceholderText(QStringLiteral("name@example.org, another@example.org"));
    body_ = new QPlainTextEdit(QString::fromStdString(message.body), this);
    body_->setObjectName(QStringLiteral("body"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&To:"), to_);
    form->addRow(QStringLiteral("&Cc:"), cc_);
    form->addRow(QStringLiteral("&Bcc:"), bcc_);
    form->addRow(QStringLiteral("S&ubject:"), subject_);
    // The name field exists even without an attachment, because Into reads it. It is hidden then,
    // since a child outside the layout would otherwise show on top of the form.
    if (!message.attachment.empty())
      form->addRow(QStringLiteral("&Attachment:"), attachment_);
    else
      attachment_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* send = buttons->addButton(QStringLiteral("&Send"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("send"));
    send->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only To counts: with just a Cc or Bcc the button stays off, and so it does for a To of
    // nothing but blanks.
    const auto enable = [this, send] { send->setEnabled(!to_->text().trimmed().isEmpty()); };
    connect(to_, &QLineEdit::textChanged, this, enable);
    // The text given to the constructor came before the connection, so the button's first state is
    // set by hand.
    enable();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(body_, 1);
    layout->addWidget(buttons);
    (message.to.empty() ? to_ : static_cast<QWidget*>(body_))->setFocus();
  }

  void Into(MailMessage& message) const {
    message.to = to_->text().toStdString();
    message.cc = cc_->text().toStdString();
    message.bcc = bcc_->text().toStdString();
    message.subject = subject_->text().toStdString();
    message.body = body_->toPlainText().toStdString();
    const std::string name = attachment_->text().trimmed().toStdString();
    // A name the user blanked out keeps the one the message came with.
    if (!name.empty()) message.attachmentName = name;
  }

 private:
  QLineEdit* to_;
  QLineEdit* cc_;
  QLineEdit* bcc_;
  QLineEdit* subject_;
  QLineEdit* attachment_;
  QPlainTextEdit* body_;
};

}  // namespace

void SetMailComposeStandIn(std::function<bool(QDialog&)> standIn) {
  StandIn() = std::move(standIn);
}

bool EditMailBeforeSending(MailMessage& message) {
  const bool standIn = static_cast<bool>(StandIn());
  if (qApp == nullptr ||
      (!standIn && QGuiApplication::platformName() == QStringLiteral("offscreen"))) {
    std::fprintf(stderr, "mail: no display to show the message on; it goes as it is\n");
    return true;
  }
  MailComposeDialog dialog(message, QApplication::activeWindow());
  const bool send = standIn ? StandIn()(dialog) : dialog.exec() == QDialog::Accepted;
  if (!send) return false;
  dialog.Into(message);
  return true;
}

}  // namespace verdant
