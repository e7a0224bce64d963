/*
 * Builds a preferences page with one checkbox and stores its state when the window is confirmed.
 * Build keeps the box in OrthoBox(), which Apply reads and Destroy clears; the window reaches
 * these functions through a static record.
 */
#include "host/widgets/measuring_prefs_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

constexpr int kPageWidth = 420;
constexpr int kPageHeight = 160;

// A QPointer, so it turns null if the box is deleted with its window.
QPointer<QCheckBox>& OrthoBox() {
  static QPointer<QCheckBox> box;
  return box;
}

void Build(QITItem page, VerdPrefsPanelRect* rect, void*) {
  QWidget* room = ToolkitItem::From(page, "the Measuring page").widget();
  auto* layout = new QVBoxLayout(room);
  auto* ortho = new QCheckBox(QStringLiteral("Keep dimension lines horizontal or vertical"), room);
  ortho->setObjectName(QStringLiteral("useOrtho"));
  ortho->setChecked(prefs::GetPrefBool(kMeasuringSection, kUseOrthoKey, false));
  OrthoBox() = ortho;
  auto* hint = new QLabel(
      QStringLiteral(
          "While an end of a dimension line is dragged it stays level with the other "
          "end or straight above or below it. Hold Shift for steps of 45 degrees instead."),
      room);
  hint->setWordWrap(true);
  layout->addWidget(ortho);
  layout->addWidget(hint);
  layout->addStretch(1);
  // The window takes right - x and bottom - y as the page's least size, here 420 by 160.
  rect->right = rect->x + kPageWidth;
  rect->bottom = rect->y + kPageHeight;
}

void Destroy(void*) { OrthoBox() = nullptr; }

/// A file that cannot be written is said so; the setting holds for this run.
void Apply(void*) {
  // There is nothing to store before Build or once Destroy has run.
  if (OrthoBox() == nullptr) return;
  // An error from either call ends in the warning and goes no further, so the window can still
  // apply its other pages.
  try {
    prefs::SetPrefBool(kMeasuringSection, kUseOrthoKey, OrthoBox()->isChecked());
    prefs::CommitPrefSection(kMeasuringSection);
  } catch (const HostError& error) {
    QMessageBox::warning(OrthoBox()->window(), QStringLiteral("Preferences"),
                         QString::fromStdString(error.what()));
  }
}

}  // namespace

// Callers get the same pointer each time; the registry uses that pointer to tell pages apart.
VerdPrefsPanelRecord* MeasuringPrefsPage() {
  static VerdPrefsPanelRecord record{
      .size = sizeof(VerdPrefsPanelRecord),
      .clientData = nullptr,
      .Title = [](void*) { return "Measuring"; },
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
