// "VX Combo Box View Suite": text fields with a list of texts to choose
// from (editable QComboBox) among views.
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"
#include "host/widgets/view_suites_served.h"

namespace verdant::widgets {

namespace {

QComboBox& Combo(VXView view, const char* what) {
  auto* combo = qobject_cast<QComboBox*>(HostView::From(view, what).widget());
  if (combo == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": not a combo box");
  return *combo;
}

QString ToQ(const char16_t* text) { return text == nullptr ? QString() : QString::fromUtf16(text); }

/// Tells the plug-in the text the user gave, once per Enter or choice.
void Commit(HostView& view, const QString& text) {
  if (view.commitProc == nullptr) return;
  const std::u16string units = text.toStdU16String();
  view.commitProc(view.handle(), units.c_str(), view.commitData);
}

const VXComboBoxViewSuite kComboBoxSuite = {
    .size = sizeof(VXComboBoxViewSuite),
    .Create =
        [](VXView parent, std::int32_t code, std::int32_t columns) {
          HostView& made = HostView::Make(parent, ViewKind::kComboBox, code, "Create combo box");
          auto* combo = qobject_cast<QComboBox*>(made.widget());
          combo->setMinimumContentsLength(std::max(columns, 1));
          combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
          // Enter in the field, or an entry chosen from the list: one commit.
          // A choice is told once the current event is over, and not at all
          // when it was the box's own answer to Enter, which is told itself.
          auto serial = std::make_shared<int>(0);
          QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, &made,
                           [view = &made, combo, serial] {
                             ++*serial;
                             Commit(*view, combo->currentText());
                           });
          QObject::connect(combo, &QComboBox::activated, &made,
                           [view = &made, combo, serial](int index) {
                             const int pending = ++*serial;
                             const QString text = combo->itemText(index);
                             QTimer::singleShot(0, view, [view, serial, pending, text] {
                               if (*serial == pending) Commit(*view, text);
                             });
                           });
          return made.handle();
        },
    .RemoveAllItems =
        [](VXView view) {
          QComboBox& combo = Combo(view, "RemoveAllItems");
          const QString kept = combo.currentText();  // the field keeps what it shows
          combo.clear();
          combo.setEditText(kept);
        },
    .AppendItem =
        [](VXView view, const char16_t* text) {
          QComboBox& combo = Combo(view, "AppendItem");
          const QString kept = combo.currentText();  // adding leaves the field as it was
          combo.addItem(ToQ(text));
          combo.setEditText(kept);
        },
    .GetItemCount =
        [](VXView view) { return static_cast<std::int32_t>(Combo(view, "GetItemCount").count()); },
    .SelectItem =
        [](VXView view, std::int32_t index) {
          QComboBox& combo = Combo(view, "SelectItem");
          if (index < 0 || index >= combo.count())
            RaiseError(kErrBadIndex, "SelectItem: no entry " + std::to_string(index));
          combo.setCurrentIndex(index);
        },
    .SetText = [](VXView view,
                  const char16_t* text) { Combo(view, "SetText").setEditText(ToQ(text)); },
    .GetText =
        [](VXView view, char16_t* out, std::int32_t capacity) {
          const QString text = Combo(view, "GetText").currentText();
          if (out != nullptr && capacity > 0) {
            const auto n = std::min<qsizetype>(text.size(), capacity - 1);
            std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, out);
            out[n] = u'\0';
          }
          return static_cast<std::int32_t>(text.size());
        },
    .SetCommitProc =
        [](VXView view, VXComboBoxCommitProc proc, void* data) {
          HostView& found = HostView::From(view, "SetCommitProc");
          Combo(view, "SetCommitProc");
          found.commitProc = proc;
          found.commitData = data;
        },
};

}  // namespace

const VXComboBoxViewSuite& ComboBoxViewSuite() { return kComboBoxSuite; }

}  // namespace verdant::widgets
