#pragma once
// What assistive technology learns of the comments on the pages: every
// comment on a page in view is a child of the page view, named by its
// handler's label, described by its detail, with its action (opening or
// closing its note) offered as the press action.

#include <QObject>

class QAccessibleInterface;

namespace verdant {

/// Makes page views answer for their comments; once per application.
void InstallCommentAccessibility();

/// The accessible side of a page view widget; null for other objects.
QAccessibleInterface* CommentsAccessibleFor(const QString& className, QObject* object);

}  // namespace verdant
