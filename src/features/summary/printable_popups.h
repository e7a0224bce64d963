#pragma once
// Printing comments' pop-up notes: a handler of the subtype "Popup" that
// lets an open pop-up print only when its comment prints and the
// commenting preferences ask for pop-ups, and that draws a pop-up without
// an appearance of its own as a note (a title bar with author, date and
// subject, the text below), kept inside the page's printable area.

#include "core/module/module.h"

namespace vidadi {

class CPrintablePopupsModule final : public CModule {
 public:
  bool Init() override;
  bool Term() override;
};

bool CreatePrintablePopupsModule();
bool DestroyPrintablePopupsModule();

}  // namespace vidadi
