#pragma once
// The installer's texts, found by the keys its dialogs and results use.

#include <QString>

namespace patchwell {

/// The text of `key` ("Update Failed title", "Continue", ...); the key itself when it has none.
QString Text(const char* key);
/// The text of `key` with "%1" replaced by `name`, the application's name.
QString Text(const char* key, const QString& name);
/// The text of a results message key ("102"); empty when there is none.
QString ResultMessage(const QString& key);

}  // namespace patchwell
