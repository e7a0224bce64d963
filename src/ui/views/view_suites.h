#pragma once
// The host's view suites, fetched from the basic suite on first use and kept
// for the run. A getter answers null when the host lacks the suite; the
// wrappers then do nothing and answer their defaults.

#include "verd_view_suites.h"

namespace vidadi {

const VXBaseViewSuite* GetBaseViewSuite();
const VXContainerViewSuite* GetContainerViewSuite();
const VXControlViewSuite* GetControlViewSuite();
const VXWindowSuite* GetWindowSuite();
const VXTextFieldViewSuite* GetTextFieldViewSuite();
const VXComboBoxViewSuite* GetComboBoxViewSuite();
const VXScrollViewSuite* GetScrollViewSuite();

}  // namespace vidadi
