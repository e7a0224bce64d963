#pragma once
// Document message bars: a strip above a document's pages that says what
// the document is part of (a review, an approval) and holds the buttons of
// a toolbar for that work.
//
// A plug-in offers a bar through a command handler (verd_command_handler.h).
// Whenever the viewer shows a document, and again after
// VerdViewUserInterface.RefreshDocUI, it makes a command of every
// registered handler for the document and asks its Describe with an empty
// cabinet. A handler that puts kVerdMessageBarItem true is a message-bar
// item; the viewer then reads the keys below from the same cabinet. Items
// whose kVerdMessageBarActive is not 0 show, highest priority first.
// Describe runs on the main thread; what it puts stays the viewer's.

/// A boolean: true makes the handler a message-bar item.
inline constexpr const char* kVerdMessageBarItem = "IsMDCEItem";
/// An atom: the item's name (the command's, usually).
inline constexpr const char* kVerdMessageBarName = "MDCE:Name";
/// An integer: whether the bar shows for the document (0: it does not).
inline constexpr const char* kVerdMessageBarActive = "MDCE:Active";
/// A text: the bar's message.
inline constexpr const char* kVerdMessageBarDescription = "MDCE:Description";
/// A text: what to do next; the bar's tip, and its second line when given.
inline constexpr const char* kVerdMessageBarInstructions = "MDCE:Instructions";
/// A pointer of kVerdMessageBarIconType: the bar's picture; not released.
inline constexpr const char* kVerdMessageBarIcon = "MDCE:Icon";
inline constexpr const char* kVerdMessageBarIconType = "VXIcon";
/// An integer: bars of higher priority show above those of lower.
inline constexpr const char* kVerdMessageBarPriority = "MDCE:Priority";
/// An atom: a plug-in toolbar (verd_toolbars.h) whose buttons show inside
/// the bar. From then on that toolbar shows in message bars only, not as a
/// row of the windows' toolbars.
inline constexpr const char* kVerdMessageBarToolbar = "MDCE:ToolBar";
/// An atom: a plug-in toolbar that shows in the window, as any other, while
/// the bar shows; the user's choice to hide it is undone when the bar comes.
inline constexpr const char* kVerdMessageBarFloatingToolbar = "MDCE:FloatingToolBar";
/// An atom: a how-to page (VerdViewUserInterface.SetHowToPage) the bar
/// offers to show; the null atom or none: no page.
inline constexpr const char* kVerdMessageBarTaskPanel = "MDCE:TaskPanel";
