/*
 * Declares the operations that choose a file to attach and save or open an embedded one.
 */
#pragma once
// VerdViewUserInterface's "attachments" (see verd_view_ui_table.h).

#include "verd_view_ui_table.h"

namespace verdant::attachments {

SXPath ChooseFileToAttach(VXDoc doc);
bool ExtractFileAttachment(VXDoc doc, ZilObj fileSpecification);
bool OpenFileAttachment(VXDoc doc, ZilObj fileSpecification);

}  // namespace verdant::attachments
