#pragma once
// The view suites, handed out by the basic suite (toolkit_suite_table.cpp).

#include "verd_view_suites.h"

namespace verdant::widgets {

const VXBaseViewSuite& BaseViewSuite();
const VXContainerViewSuite& ContainerViewSuite();
const VXControlViewSuite& ControlViewSuite();
const VXWindowSuite& WindowSuite();
const VXTextFieldViewSuite& TextFieldViewSuite();
const VXComboBoxViewSuite& ComboBoxViewSuite();
const VXScrollViewSuite& ScrollViewSuite();

}  // namespace verdant::widgets
