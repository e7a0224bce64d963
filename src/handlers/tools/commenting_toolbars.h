#pragma once
// The plug-in's named toolbars: found again by name or made with their
// titles and enable tests, the per-type flyouts ("Commenting:Stamp"), and
// the joined "Commenting" toolbar of the basic and drawing tools.

#include "verd_toolbars.h"
#include "verd_types.h"

namespace vidadi {

/// The toolbar of that name, made with its title and enable test when the
/// host has none yet.
VerdToolbar GetOrCreateToolbar(const char* name);
/// The flyout toolbar of a type; null when it does not exist and `create`
/// is false.
VerdToolbar GetCommentingToolbar(SXAtom type, bool create);
/// Joins "BasicCommenting" and "AdvCommenting" into "Commenting"; once, at
/// start-up (the init step answers true).
bool CreateCommentingToolbar();
/// The joined toolbar, for the review buttons.
VerdToolbar GetMainCommentingToolbar();

/// The enable test of the comment toolbars: always without a front
/// document; with one, when its comments may be changed or a review shows
/// the comment tools.
bool AreCommentToolsEnabled();

}  // namespace vidadi
