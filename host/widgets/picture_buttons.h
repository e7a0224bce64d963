#pragma once
// "VX Picture Button Suite": property buttons that show a picture at its
// own size.

#include "verd_picture_button_suite.h"

namespace verdant::widgets {

const VXPictureButtonSuite& PictureButtonSuite();

}  // namespace verdant::widgets
