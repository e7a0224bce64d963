#pragma once
// The host's cursor numbers, for VerdView.GetCursor. The numbers are the
// host's own and stay as they are: plug-ins store and pass them.

#include <cstdint>

enum VerdCursorId : std::int32_t {
  kVerdCursorResizeHorizontal = 33,      // drags a left or right edge
  kVerdCursorResizeVertical = 35,        // drags a top or bottom edge
  kVerdCursorCrosshair = 1000,           // places a new comment
  kVerdCursorArrowInList = 1100,         // the plain arrow over lists and panels
  kVerdCursorWait = 1112,                // the host is busy
  kVerdCursorNoDrop = 1118,              // nothing can be put here (off the page)
  kVerdCursorPlaceStamp = 1203,          // places a stamp
  kVerdCursorResizeDiagonal = 1204,      // top-left or bottom-right corner
  kVerdCursorResizeAntiDiagonal = 1205,  // top-right or bottom-left corner
  kVerdCursorPointer = 1206,             // the plain arrow over a comment
  kVerdCursorAttachSide = 1214,          // a callout attached to a left or right side
  kVerdCursorAttachEnd = 1215,           // a callout attached to the top or bottom
  kVerdCursorMove = 1217,                // moves a selected comment
  kVerdCursorLeaderHandle = 1303,        // drags the leader lines of a line
  kVerdCursorRotate = 985,               // the plug-in's cursor over a rotation handle
  kVerdCursorVertex = 986,               // the plug-in's cursor over a vertex or end point
  kVerdCursorTextBox = 973,              // the plug-in's cursor that places a text box
  kVerdCursorTypewriter = 981,           // the plug-in's cursor that places typed text
  kVerdCursorGrabArea = 987,             // the plug-in's cursor over a grab area
  kVerdCursorTextMarkup = 973,           // marks text (the text-markup tools)
};
