// "VX Text Field View Suite": one-line text fields (QLineEdit) among views.
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"
#include "host/widgets/view_suites_served.h"

namespace verdant::widgets {

namespace {

// Resolves the handle through HostView::From, then accepts a view only if its widget is a
// QLineEdit. A live view of another kind raises kErrBadParameter, with the calling operation named
// in the message.
QLineEdit& Field(VXView view, const char* what) {
  auto* field = qobject_cast<QLineEdit*>(HostView::From(view, what).widget());
  if (field == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": not a text field");
  return *field;
}

const VXTextFieldViewSuite kTextFieldSuite = {
    .size = sizeof(VXTextFieldViewSuite),
    .Create =
        [](VXView parent, std::int32_t code, std::int32_t columns) {
          HostView& made = HostView::Make(parent, ViewKind::kTextField, code, "Create text field");
          auto* field = qobject_cast<QLineEdit*>(made.widget());
          const QFontMetrics metrics(field->font());
          // A column count below 1 counts as 1. With an average character of 7 pixels, 20 columns
          // ask for at least 140; the field may still grow wider.
          field->setMinimumWidth(metrics.averageCharWidth() * std::max(columns, 1));
          // The view is the connection's context object, so Qt drops the connection when the view
          // dies. The procedure is read at each press, so one set or replaced later takes effect
          // without connecting again.
          QObject::connect(field, &QLineEdit::returnPressed, &made, [view = &made] {
            if (view->returnProc != nullptr) view->returnProc(view->handle(), view->returnData);
          });
          return made.handle();
        },
    .SetText =
        [](VXView view, const char16_t* text) {
          Field(view, "SetText").setText(text == nullptr ? QString() : QString::fromUtf16(text));
        },
    .GetText =
        [](VXView view, char16_t* out, std::int32_t capacity) {
          // The answer is the full length in UTF-16 units, whatever was copied, so a null buffer
          // asks for the length alone. "Hello" with a capacity of 4 writes "Hel" and the
          // terminator and answers 5.
          const QString text = Field(view, "GetText").text();
          if (out != nullptr && capacity > 0) {
            const auto n = std::min<qsizetype>(text.size(), capacity - 1);
            std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, out);
            out[n] = u'\0';
          }
          return static_cast<std::int32_t>(text.size());
        },
    .SetMaxLength =
        [](VXView view, std::int32_t units) {
          if (units < 1) RaiseError(kErrBadParameter, "SetMaxLength: " + std::to_string(units));
          Field(view, "SetMaxLength").setMaxLength(units);
        },
    .SetReturnProc =
        [](VXView view, VXTextFieldReturnProc proc, void* data) {
          HostView& found = HostView::From(view, "SetReturnProc");
          // Called for its check alone: a view that is not a text field raises here, before the
          // procedure is stored.
          Field(view, "SetReturnProc");
          found.returnProc = proc;
          found.returnData = data;
        },
    .Focus =
        [](VXView view) {
          QLineEdit& field = Field(view, "Focus");
          field.setFocus(Qt::OtherFocusReason);
          // With the whole text selected, the first key typed replaces it.
          field.selectAll();
        },
};

}  // namespace

const VXTextFieldViewSuite& TextFieldViewSuite() { return kTextFieldSuite; }

}  // namespace verdant::widgets
