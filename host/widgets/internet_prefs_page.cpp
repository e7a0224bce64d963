/*
 * Builds a preferences page from the stored internet settings and writes the user's choices back
 * when the window is confirmed. The window calls Build, Apply and Destroy through the record that
 * InternetPrefsPage returns. Build leaves pointers to the controls in Page(), Apply reads them
 * there, and Destroy clears them. The controls change nothing in the settings until Apply runs.
 */
#include "host/widgets/internet_prefs_page.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "host/net/internet_settings.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

constexpr int kPageWidth = 460;
constexpr int kPageHeight = 260;
constexpr int kMostSilenceSeconds = 3600;

struct Controls {
  QPointer<QButtonGroup> access;
  QPointer<QLineEdit> servers;
  QPointer<QSpinBox> silence;
};

Controls& Page() {
  static Controls controls;
  return controls;
}

// The page reports its size through `rect`: with x and y at 0 it leaves right at 460 and bottom at
// 260.
void Build(QITItem page, VerdPrefsPanelRect* rect, void*) {
  QWidget* room = ToolkitItem::From(page, "the Internet page").widget();
  const InternetSettings settings = ReadInternetSettings();
  auto* layout = new QVBoxLayout(room);
  layout->addWidget(new QLabel(QStringLiteral("Scripts in documents may send requests to:"), room));
  auto* group = new QButtonGroup(room);
  const struct {
    ScriptAccess access;
    const char* label;
    const char* name;
  } choices[] = {
      {ScriptAccess::kAnyServer, "Any web server", "anyServer"},
      {ScriptAccess::kListedServers,
       "Only these servers (others are asked about):", "listedServers"},
      {ScriptAccess::kNoServer, "No server", "noServer"},
  };
  auto* servers = new QLineEdit(QString::fromStdString(FormatServerList(settings.servers)), room);
  servers->setObjectName(QStringLiteral("scriptServers"));
  servers->setPlaceholderText(QStringLiteral("reviews.example.org .example.com"));
  servers->setToolTip(
      QStringLiteral("Server names separated by spaces; a name that starts with a dot also "
                     "covers every server under it."));
  for (const auto& choice : choices) {
    auto* button = new QRadioButton(QString::fromUtf8(choice.label), room);
    button->setObjectName(QString::fromUtf8(choice.name));
    button->setChecked(settings.access == choice.access);
    // The enum value serves as the button's id, which lets Apply cast checkedId() straight back to
    // ScriptAccess.
    group->addButton(button, static_cast<int>(choice.access));
    layout->addWidget(button);
    if (choice.access == ScriptAccess::kListedServers) layout->addWidget(servers);
  }
  // The connection below is made after the buttons were checked and so misses the first state,
  // which is set here.
  servers->setEnabled(settings.access == ScriptAccess::kListedServers);
  // Changing the choice signals twice, once for the button going off and once for the one going
  // on. From listed servers to no server, the call for the listed button disables the field and
  // the other is ignored by its id.
  QObject::connect(group, &QButtonGroup::idToggled, servers, [servers](int id, bool on) {
    if (id == static_cast<int>(ScriptAccess::kListedServers)) servers->setEnabled(on);
  });
  auto* silence = new QSpinBox(room);
  silence->setObjectName(QStringLiteral("silenceSeconds"));
  silence->setRange(0, kMostSilenceSeconds);
  silence->setSuffix(QStringLiteral(" s"));
  // Shown in place of the number at the range's minimum, 0.
  silence->setSpecialValueText(QStringLiteral("as the request allows"));
  silence->setValue(settings.silenceSeconds);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Give up on a server silent for:"), silence);
  layout->addLayout(form);
  layout->addStretch(1);
  Page() = {group, servers, silence};
  rect->right = rect->x + kPageWidth;
  rect->bottom = rect->y + kPageHeight;
}

void Destroy(void*) { Page() = {}; }

/// A file that cannot be written is said so; the settings hold for this run.
void Apply(void*) {
  Controls& page = Page();
  // Build and Destroy set and clear the three pointers together, so one check stands for them all.
  if (page.access == nullptr) return;
  InternetSettings settings;
  settings.access = static_cast<ScriptAccess>(page.access->checkedId());
  // A disabled field still has its text, so the list is kept when another choice is selected.
  settings.servers = ParseServerList(page.servers->text().toStdString());
  settings.silenceSeconds = page.silence->value();
  // Caught here so that the window can go on to apply its other pages and close.
  try {
    WriteInternetSettings(settings);
  } catch (const HostError& error) {
    QMessageBox::warning(page.servers->window(), QStringLiteral("Preferences"),
                         QString::fromStdString(error.what()));
  }
}

}  // namespace

VerdPrefsPanelRecord* InternetPrefsPage() {
  static VerdPrefsPanelRecord record{
      .size = sizeof(VerdPrefsPanelRecord),
      .clientData = nullptr,
      .Title = [](void*) { return "Internet"; },
      .Build = &Build,
      .Destroy = &Destroy,
      .Show = nullptr,
      .Hide = nullptr,
      .Validate = nullptr,
      .Apply = &Apply,
  };
  return &record;
}

}  // namespace verdant::widgets
