#pragma once
// Forms: text field widgets drawn from their values.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <string>

namespace verdant::forms {

/// Text in UTF-8 as Latin-1 bytes; other characters become "?".
std::string Latin1FromUtf8(const std::string& utf8);

/// Gives the widget a normal appearance that shows `utf8` in the field's
/// default appearance ("DA", inherited, else the form's), aligned by "Q",
/// with the form's default resources. A widget without a rectangle is left.
void DrawTextWidget(QPDF& pdf, QPDFObjectHandle field, QPDFObjectHandle widget,
                    QPDFObjectHandle acroForm, const std::string& utf8);

}  // namespace verdant::forms
