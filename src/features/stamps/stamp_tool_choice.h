#pragma once
// Choosing a stamp anywhere (the Stamps menu, the palette) ends by making
// the Stamp tool current the way its toolbar button does, identity question
// included. The button lives above the places that choose; it tells this
// how to run it once it is made.

namespace vidadi {

/// What the button's click does; false when there is no button.
using StampToolChooser = bool (*)();

/// Set at start-up by the tool, taken away (null) when it goes.
void SetStampToolChooser(StampToolChooser chooser);

/// Makes the Stamp tool current: through the button when there is one,
/// else directly.
void ChooseStampTool();

}  // namespace vidadi
