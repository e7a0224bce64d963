#pragma once
// VerdViewUserInterface's "attachments" (see verd_view_ui_table.h).

#include "verd_view_ui_table.h"

namespace verdant::attachments {

SXPath ChooseFileToAttach(VXDoc doc);
bool ExtractFileAttachment(VXDoc doc, ZilObj fileSpec);
bool OpenFileAttachment(VXDoc doc, ZilObj fileSpec);

}  // namespace verdant::attachments
