#pragma once
// The viewer's numbered preferences: the numbers that VerdView.GetPrefById
// and VerdView.SetPrefById take, their types and the value record that
// carries them. The numbers are seen by plug-ins, so they never change.

#include <cstdint>

#include "verd_fixed.h"

/// What a numbered preference holds.
enum VerdPrefType : std::uint8_t {
  kVerdPrefTypeNone = 0,     // an unassigned number
  kVerdPrefTypeBool,         // number: 0 or 1
  kVerdPrefTypeInt32,        // number
  kVerdPrefTypeUns32,        // number, its bits
  kVerdPrefTypeFixed,        // number: the raw 16.16 value
  kVerdPrefTypeColor,        // color
  kVerdPrefTypeText,         // text
  kVerdPrefTypePageMode,     // number: 0 as saved, 1 outline, 2 thumbnails, 3 full screen
  kVerdPrefTypeZoomType,     // number: 0 as saved, 1 fit page, 2 fit width, 3 fit height, 4 fit
                             // visible
  kVerdPrefTypeLayoutMode,   // number: 0 as saved, 1 single page, 2 continuous, 3 two-up, 4 two-up
                             // continuous
  kVerdPrefTypeSubstFont,    // number: 0 never, 1 when missing, 2 always
  kVerdPrefTypePageUnits,    // number: 0 points, 1 inches, 2 millimetres, 3 centimetres, 4 picas
  kVerdPrefTypePath,         // text: a file-system path
  kVerdPrefTypeCertificate,  // held by the viewer's signing support; not read or written by number
  kVerdPrefTypePointer,      // a process-local pointer; not read or written by number
};

/// A colour as the viewer keeps one: a space (0 gray, 1 RGB, 2 CMYK) and
/// four 16.16 components.
struct VerdPrefColor {
  std::int32_t space = 0;
  Fixed components[4] = {};
};

/// A numbered preference's value. Which member counts follows `type`.
struct VerdPrefValue {
  VerdPrefType type = kVerdPrefTypeNone;
  std::int32_t number = 0;
  VerdPrefColor color;
  /// Read: a new C text in host memory (VerdSupport.Free) or null; written:
  /// borrowed for the call.
  char* text = nullptr;
};

enum VerdPrefId : std::uint8_t {
  kVerdPrefRecentFileCount = 0,
  kVerdPrefRestoreLastView = 1,
  kVerdPrefShowToolTips = 2,
  kVerdPrefSmoothText = 3,
  kVerdPrefSmoothImages = 4,
  kVerdPrefSmoothLineArt = 5,
  kVerdPrefDefaultPageMode = 6,
  kVerdPrefDefaultZoom = 7,
  kVerdPrefDefaultZoomType = 8,
  kVerdPrefGreekText = 9,
  kVerdPrefShowLargeImages = 10,
  kVerdPrefGreekTextBelowPixels = 11,
  kVerdPrefSubstituteFonts = 12,
  kVerdPrefUseLocalFonts = 13,
  kVerdPrefShowPageTransitions = 14,
  kVerdPrefPagesKeptRendered = 15,
  kVerdPrefShowGrid = 16,
  kVerdPrefSnapToGrid = 17,
  kVerdPrefShowRulers = 18,
  kVerdPrefGridColor = 19,
  kVerdPrefIdentityLoginName = 20,
  kVerdPrefGridSpacing = 21,
  kVerdPrefShowGuides = 22,
  kVerdPrefGuideColor = 23,
  kVerdPrefReserved24 = 24,
  kVerdPrefGridOffset = 25,
  kVerdPrefGridSubdivisions = 26,
  kVerdPrefFullScreenPageSeconds = 27,
  kVerdPrefFullScreenLoops = 28,
  kVerdPrefFullScreenTransition = 29,
  kVerdPrefFullScreenEscapeExits = 30,
  kVerdPrefLoupeZoom = 31,
  kVerdPrefScrollStep = 32,
  kVerdPrefIdentityName = 33,
  kVerdPrefSelectTextBeforeImages = 34,
  kVerdPrefPageColumns = 35,
  kVerdPrefScreenResolution = 36,
  kVerdPrefReserved37 = 37,
  kVerdPrefFontCacheSize = 38,
  kVerdPrefDisplayUnits = 39,
  kVerdPrefIdentityOrganization = 40,
  kVerdPrefAutoSaveMinutes = 41,
  kVerdPrefIdentityEmail = 42,
  kVerdPrefIdentityTitle = 43,
  kVerdPrefIdentityDepartment = 44,
  kVerdPrefIdentityFirstName = 45,
  kVerdPrefPageBackgroundColor = 46,
  kVerdPrefUsePageBackgroundColor = 47,
  kVerdPrefShowTransparencyGrid = 48,
  kVerdPrefUndoLevels = 49,
  kVerdPrefSearchResultsLimit = 50,
  kVerdPrefDefaultSaveFolder = 51,
  kVerdPrefDefaultLayoutMode = 52,
  kVerdPrefShowArtTrimBleedBoxes = 53,
  kVerdPrefAutoScrollSpeed = 54,
  kVerdPrefUseLogicalPageNumbers = 55,
  kVerdPrefAutoSave = 56,
  kVerdPrefSpellingLanguage = 57,
  kVerdPrefCheckSpelling = 58,
  kVerdPrefUnderlineMisspelledWords = 59,
  kVerdPrefSpellingSuggestionCount = 60,
  kVerdPrefAllowLinksToWeb = 61,
  kVerdPrefOpenLinksInBrowser = 62,
  kVerdPrefConfirmOpeningLinks = 63,
  kVerdPrefAllowDocumentScripts = 64,
  kVerdPrefShowConsoleOnScriptError = 65,
  kVerdPrefEnableScriptDebugger = 66,
  kVerdPrefPrintAsImage = 67,
  kVerdPrefPrintInReverseOrder = 68,
  kVerdPrefPrintAutoRotateAndCenter = 69,
  kVerdPrefPrintFormFieldsOnly = 70,
  kVerdPrefSigningCertificate = 71,
  kVerdPrefVerifySignaturesOnOpen = 72,
  kVerdPrefShowSignatureWarnings = 73,
  kVerdPrefPlatformContext = 74,
  kVerdPrefLoadOptionalPlugins = 75,
  kVerdPrefCheckForUpdates = 76,
  kVerdPrefUpdateServerAddress = 77,
  kVerdPrefOpenInNewWindow = 78,
  kVerdPrefReopenDocumentsAtStart = 79,
  kVerdPrefShowDocumentTabs = 80,
  kVerdPrefShowBookmarksOnOpen = 81,
  kVerdPrefShowPageThumbnails = 82,
  kVerdPrefShowStatusBar = 83,
  kVerdPrefShowMenuBar = 84,
  kVerdPrefThumbnailSize = 85,
  kVerdPrefToolbarIconSize = 86,
  kVerdPrefSidePanelWidth = 87,
  kVerdPrefDeferThumbnailRendering = 88,
  kVerdPrefPageCacheBytes = 89,
  kVerdPrefImageCacheBytes = 90,
  kVerdPrefProxyHost = 91,
  kVerdPrefProxyUser = 92,
  kVerdPrefHttpUserAgent = 93,
  kVerdPrefUseSystemProxy = 94,
  kVerdPrefAllowCookies = 95,
  kVerdPrefVerifyServerCertificates = 96,
  kVerdPrefWorkOffline = 97,
  kVerdPrefNetworkTimeoutSeconds = 98,
  kVerdPrefSaveForFastWebView = 99,
  kVerdPrefProxyPort = 100,
  kVerdPrefRememberPasswords = 101,
  kVerdPrefDefaultPrinterName = 102,
  kVerdPrefPrintResolution = 103,
  kVerdPrefPrintInColor = 104,
  kVerdPrefPrintDuplex = 105,
  kVerdPrefReadAloudVolume = 106,
  kVerdPrefReadAloudWordsPerMinute = 107,
  kVerdPrefReadAloudWholeDocument = 108,
  kVerdPrefHighContrastPages = 109,
  kVerdPrefReadAloudVoice = 110,
  kVerdPrefReadingOrder = 111,
  kVerdPrefFocusRectangleWidth = 112,
  kVerdPrefReplaceDocumentColors = 113,
  kVerdPrefReplacementTextColor = 114,
  kVerdPrefReplacementBackgroundColor = 115,
  kVerdPrefHighlightFormFields = 116,
  kVerdPrefAutoCompleteFormFields = 117,
  kVerdPrefLinkBorderWidth = 118,
  kVerdPrefWheelZoomStep = 119,
  kVerdPrefAutoCompleteEntries = 120,
  kVerdPrefFormFieldHighlightColor = 121,
  kVerdPrefMinimumZoom = 122,
  kVerdPrefMaximumZoom = 123,
  kVerdPrefRequiredFieldColor = 124,
  kVerdPrefShowRequiredFields = 125,
  kVerdPrefCalculateFieldsOnOpen = 126,
  kVerdPrefShowFormBar = 127,
  kVerdPrefLastOpenFolder = 128,
  kVerdPrefSearchHistorySize = 129,
  kVerdPrefSearchWholeWords = 130,
  kVerdPrefSearchCaseSensitive = 131,
  kVerdPrefSearchIncludesComments = 132,
  kVerdPrefPopupOpacity = 133,
  kVerdPrefHighlightCurrentComment = 134,
  kVerdPrefShowCommentDates = 135,
  kVerdPrefCommentsListWrapsText = 136,
  kVerdPrefShowHiddenComments = 137,
  kVerdPrefPopupDefaultWidth = 138,
  kVerdPrefShowCommentSequenceNumbers = 139,
  kVerdPrefHideCommentToolTips = 140,
  kVerdPrefPopupDefaultHeight = 141,
  kVerdPrefConfirmCommentDeletion = 142,
  kVerdPrefMeasureLabelPrecision = 143,
  kVerdPrefMeasureSnapDistance = 144,
  kVerdPrefSnapToPaths = 145,
  kVerdPrefSnapToEndpoints = 146,
  kVerdPrefSnapToMidpoints = 147,
  kVerdPrefSnapToIntersections = 148,
  kVerdPrefShowMeasureToolTips = 149,
  kVerdPrefShowMeasureLabels = 150,
  kVerdPrefMeasureUsesDocumentScale = 151,
  kVerdPrefMeasureCaptionStyle = 152,
  kVerdPrefShowLayers = 153,
  kVerdPrefAllowLayerStateChanges = 154,
  kVerdPrefPrintVisibleLayersOnly = 155,
  kVerdPrefLastPreferencesPanel = 156,
};

/// Numbers from here up name no preference.
inline constexpr int kVerdPrefIdCount = 157;
