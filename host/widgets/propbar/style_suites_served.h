#pragma once
// The style selector views' suites, handed out by the basic suite
// (toolkit_suite_table.cpp).

#include "verd_view_suites.h"

namespace verdant::widgets {

const VXColorSelectViewSuite& ColorSelectViewSuite();
const VXTransparencySelectViewSuite& TransparencySelectViewSuite();
const VXLineWeightSelectViewSuite& LineWeightSelectViewSuite();
const VXLineStyleSelectViewSuite& LineStyleSelectViewSuite();
const VXCheckBoxViewSuite& CheckBoxViewSuite();
const VXMenuButtonSuite& MenuButtonSuite();

}  // namespace verdant::widgets
