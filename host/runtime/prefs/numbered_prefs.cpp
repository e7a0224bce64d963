/*
 * Serves the viewer's preferences by number, on top of a store that keeps them by name. A constant
 * table gives each number its name, type and default; reading and writing both look up the row
 * there and go on by its type. Reading starts from the default and replaces it only with a stored
 * entry of the expected type and range. Writing insists on the exact type, encodes the value into
 * the form that reading expects, puts it into the store and commits the section. Read and Encode
 * therefore mirror each other and must change together.
 */
#include "host/runtime/prefs/numbered_prefs.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "host/runtime/cabinet/cabinet.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/preference_store.h"

namespace verdant::prefs {

namespace {

// Leaves the row at PrefDefault's own initial values. It serves the reserved numbers, which Lookup
// refuses, and the certificate and pointer, whose entries Read does not look up.
constexpr PrefDefault NoDefault() { return {}; }
// A boolean travels as number 1 or 0, which is also what Read answers for a stored one.
constexpr PrefDefault BoolDefault(bool on) { return {on ? 1 : 0, {}, ""}; }
constexpr PrefDefault IntDefault(std::int32_t value) { return {value, {}, ""}; }
// Unsigned values share the signed number field and are kept bit for bit: 3000000000 would be held
// as -1294967296 and come back whole after the opposite cast.
constexpr PrefDefault UnsDefault(std::uint32_t value) {
  return {static_cast<std::int32_t>(value), {}, ""};
}
// Gives the raw 16.16 value, cut off toward zero: 72.0 becomes 4718592, and 0.08 becomes 5242,
// since 5242.88 loses its fraction.
constexpr PrefDefault FixedDefault(double value) {
  return {static_cast<std::int32_t>(value * Fixed::kOne), {}, ""};
}
// Components run from 0 to 1 and become raw 16.16 values, so 0.5 is 32768 and 0.7 is 45875. Space
// 1 is RGB and needs three of them; the fourth keeps its initial value.
constexpr PrefDefault RgbDefault(double red, double green, double blue) {
  PrefDefault fallback;
  fallback.color.space = 1;
  fallback.color.components[0] = Fixed::FromRaw(static_cast<std::int32_t>(red * Fixed::kOne));
  fallback.color.components[1] = Fixed::FromRaw(static_cast<std::int32_t>(green * Fixed::kOne));
  fallback.color.components[2] = Fixed::FromRaw(static_cast<std::int32_t>(blue * Fixed::kOne));
  return fallback;
}
// The characters are not copied, so the text must be a literal or live as long as the table. Read
// makes a copy before handing it out.
constexpr PrefDefault TextDefault(const char* text) { return {0, {}, text}; }

// Chosen for this viewer; the numbers and types are fixed, the names are keys
// of the preference file.
constexpr std::array<NumberedPref, kVerdPrefIdCount> kPrefs{{
    {kVerdPrefRecentFileCount, "RecentFileCount", kVerdPrefTypeInt32, IntDefault(8)},
    {kVerdPrefRestoreLastView, "RestoreLastView", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowToolTips, "ShowToolTips", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefSmoothText, "SmoothText", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefSmoothImages, "SmoothImages", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefSmoothLineArt, "SmoothLineArt", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefDefaultPageMode, "DefaultPageMode", kVerdPrefTypePageMode, IntDefault(0)},
    {kVerdPrefDefaultZoom, "DefaultZoom", kVerdPrefTypeFixed, FixedDefault(1.0)},
    {kVerdPrefDefaultZoomType, "DefaultZoomType", kVerdPrefTypeZoomType, IntDefault(0)},
    {kVerdPrefGreekText, "GreekText", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefShowLargeImages, "ShowLargeImages", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefGreekTextBelowPixels, "GreekTextBelowPixels", kVerdPrefTypeInt32, IntDefault(6)},
    {kVerdPrefSubstituteFonts, "SubstituteFonts", kVerdPrefTypeSubstFont, IntDefault(1)},
    {kVerdPrefUseLocalFonts, "UseLocalFonts", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowPageTransitions, "ShowPageTransitions", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefPagesKeptRendered, "PagesKeptRendered", kVerdPrefTypeInt32, IntDefault(16)},
    {kVerdPrefShowGrid, "ShowGrid", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefSnapToGrid, "SnapToGrid", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefShowRulers, "ShowRulers", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefGridColor, "GridColor", kVerdPrefTypeColor, RgbDefault(0.5, 0.5, 1)},
    {kVerdPrefIdentityLoginName, "IdentityLoginName", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefGridSpacing, "GridSpacing", kVerdPrefTypeFixed, FixedDefault(72.0)},
    {kVerdPrefShowGuides, "ShowGuides", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefGuideColor, "GuideColor", kVerdPrefTypeColor, RgbDefault(0, 0.7, 1)},
    {kVerdPrefReserved24, "Reserved24", kVerdPrefTypeNone, NoDefault()},
    {kVerdPrefGridOffset, "GridOffset", kVerdPrefTypeFixed, FixedDefault(0.0)},
    {kVerdPrefGridSubdivisions, "GridSubdivisions", kVerdPrefTypeInt32, IntDefault(3)},
    {kVerdPrefFullScreenPageSeconds, "FullScreenPageSeconds", kVerdPrefTypeInt32, IntDefault(5)},
    {kVerdPrefFullScreenLoops, "FullScreenLoops", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefFullScreenTransition, "FullScreenTransition", kVerdPrefTypeInt32, IntDefault(0)},
    {kVerdPrefFullScreenEscapeExits, "FullScreenEscapeExits", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefLoupeZoom, "LoupeZoom", kVerdPrefTypeFixed, FixedDefault(2.0)},
    {kVerdPrefScrollStep, "ScrollStep", kVerdPrefTypeInt32, IntDefault(40)},
    {kVerdPrefIdentityName, "IdentityName", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefSelectTextBeforeImages, "SelectTextBeforeImages", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefPageColumns, "PageColumns", kVerdPrefTypeInt32, IntDefault(2)},
    {kVerdPrefScreenResolution, "ScreenResolution", kVerdPrefTypeInt32, IntDefault(96)},
    {kVerdPrefReserved37, "Reserved37", kVerdPrefTypeNone, NoDefault()},
    {kVerdPrefFontCacheSize, "FontCacheSize", kVerdPrefTypeInt32, IntDefault(32)},
    {kVerdPrefDisplayUnits, "DisplayUnits", kVerdPrefTypePageUnits, IntDefault(0)},
    {kVerdPrefIdentityOrganization, "IdentityOrganization", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefAutoSaveMinutes, "AutoSaveMinutes", kVerdPrefTypeInt32, IntDefault(5)},
    {kVerdPrefIdentityEmail, "IdentityEmail", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefIdentityTitle, "IdentityTitle", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefIdentityDepartment, "IdentityDepartment", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefIdentityFirstName, "IdentityFirstName", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefPageBackgroundColor, "PageBackgroundColor", kVerdPrefTypeColor, RgbDefault(1, 1, 1)},
    {kVerdPrefUsePageBackgroundColor, "UsePageBackgroundColor", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefShowTransparencyGrid, "ShowTransparencyGrid", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefUndoLevels, "UndoLevels", kVerdPrefTypeInt32, IntDefault(50)},
    {kVerdPrefSearchResultsLimit, "SearchResultsLimit", kVerdPrefTypeInt32, IntDefault(500)},
    {kVerdPrefDefaultSaveFolder, "DefaultSaveFolder", kVerdPrefTypePath, TextDefault("")},
    {kVerdPrefDefaultLayoutMode, "DefaultLayoutMode", kVerdPrefTypeLayoutMode, IntDefault(0)},
    {kVerdPrefShowArtTrimBleedBoxes, "ShowArtTrimBleedBoxes", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefAutoScrollSpeed, "AutoScrollSpeed", kVerdPrefTypeInt32, IntDefault(3)},
    {kVerdPrefUseLogicalPageNumbers, "UseLogicalPageNumbers", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefAutoSave, "AutoSave", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefSpellingLanguage, "SpellingLanguage", kVerdPrefTypeText, TextDefault("en_US")},
    {kVerdPrefCheckSpelling, "CheckSpelling", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefUnderlineMisspelledWords, "UnderlineMisspelledWords", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefSpellingSuggestionCount, "SpellingSuggestionCount", kVerdPrefTypeInt32,
     IntDefault(5)},
    {kVerdPrefAllowLinksToWeb, "AllowLinksToWeb", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefOpenLinksInBrowser, "OpenLinksInBrowser", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefConfirmOpeningLinks, "ConfirmOpeningLinks", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefAllowDocumentScripts, "AllowDocumentScripts", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowConsoleOnScriptError, "ShowConsoleOnScriptError", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefEnableScriptDebugger, "EnableScriptDebugger", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefPrintAsImage, "PrintAsImage", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefPrintInReverseOrder, "PrintInReverseOrder", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefPrintAutoRotateAndCenter, "PrintAutoRotateAndCenter", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefPrintFormFieldsOnly, "PrintFormFieldsOnly", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefSigningCertificate, "SigningCertificate", kVerdPrefTypeCertificate, NoDefault()},
    {kVerdPrefVerifySignaturesOnOpen, "VerifySignaturesOnOpen", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefShowSignatureWarnings, "ShowSignatureWarnings", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefPlatformContext, "PlatformContext", kVerdPrefTypePointer, NoDefault()},
    {kVerdPrefLoadOptionalPlugins, "LoadOptionalPlugins", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefCheckForUpdates, "CheckForUpdates", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefUpdateServerAddress, "UpdateServerAddress", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefOpenInNewWindow, "OpenInNewWindow", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefReopenDocumentsAtStart, "ReopenDocumentsAtStart", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefShowDocumentTabs, "ShowDocumentTabs", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowBookmarksOnOpen, "ShowBookmarksOnOpen", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefShowPageThumbnails, "ShowPageThumbnails", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefShowStatusBar, "ShowStatusBar", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowMenuBar, "ShowMenuBar", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefThumbnailSize, "ThumbnailSize", kVerdPrefTypeInt32, IntDefault(96)},
    {kVerdPrefToolbarIconSize, "ToolbarIconSize", kVerdPrefTypeInt32, IntDefault(24)},
    {kVerdPrefSidePanelWidth, "SidePanelWidth", kVerdPrefTypeInt32, IntDefault(240)},
    {kVerdPrefDeferThumbnailRendering, "DeferThumbnailRendering", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefPageCacheBytes, "PageCacheBytes", kVerdPrefTypeUns32, UnsDefault(67108864u)},
    {kVerdPrefImageCacheBytes, "ImageCacheBytes", kVerdPrefTypeUns32, UnsDefault(33554432u)},
    {kVerdPrefProxyHost, "ProxyHost", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefProxyUser, "ProxyUser", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefHttpUserAgent, "HttpUserAgent", kVerdPrefTypeText, TextDefault("verdant")},
    {kVerdPrefUseSystemProxy, "UseSystemProxy", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefAllowCookies, "AllowCookies", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefVerifyServerCertificates, "VerifyServerCertificates", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefWorkOffline, "WorkOffline", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefNetworkTimeoutSeconds, "NetworkTimeoutSeconds", kVerdPrefTypeUns32, UnsDefault(30u)},
    {kVerdPrefSaveForFastWebView, "SaveForFastWebView", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefProxyPort, "ProxyPort", kVerdPrefTypeUns32, UnsDefault(8080u)},
    {kVerdPrefRememberPasswords, "RememberPasswords", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefDefaultPrinterName, "DefaultPrinterName", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefPrintResolution, "PrintResolution", kVerdPrefTypeUns32, UnsDefault(600u)},
    {kVerdPrefPrintInColor, "PrintInColor", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefPrintDuplex, "PrintDuplex", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefReadAloudVolume, "ReadAloudVolume", kVerdPrefTypeInt32, IntDefault(50)},
    {kVerdPrefReadAloudWordsPerMinute, "ReadAloudWordsPerMinute", kVerdPrefTypeInt32,
     IntDefault(150)},
    {kVerdPrefReadAloudWholeDocument, "ReadAloudWholeDocument", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefHighContrastPages, "HighContrastPages", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefReadAloudVoice, "ReadAloudVoice", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefReadingOrder, "ReadingOrder", kVerdPrefTypeText, TextDefault("inferred")},
    {kVerdPrefFocusRectangleWidth, "FocusRectangleWidth", kVerdPrefTypeInt32, IntDefault(2)},
    {kVerdPrefReplaceDocumentColors, "ReplaceDocumentColors", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefReplacementTextColor, "ReplacementTextColor", kVerdPrefTypeColor,
     RgbDefault(0, 0, 0)},
    {kVerdPrefReplacementBackgroundColor, "ReplacementBackgroundColor", kVerdPrefTypeColor,
     RgbDefault(1, 1, 1)},
    {kVerdPrefHighlightFormFields, "HighlightFormFields", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefAutoCompleteFormFields, "AutoCompleteFormFields", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefLinkBorderWidth, "LinkBorderWidth", kVerdPrefTypeFixed, FixedDefault(1.0)},
    {kVerdPrefWheelZoomStep, "WheelZoomStep", kVerdPrefTypeFixed, FixedDefault(1.25)},
    {kVerdPrefAutoCompleteEntries, "AutoCompleteEntries", kVerdPrefTypeInt32, IntDefault(50)},
    {kVerdPrefFormFieldHighlightColor, "FormFieldHighlightColor", kVerdPrefTypeColor,
     RgbDefault(0.8, 0.85, 1)},
    {kVerdPrefMinimumZoom, "MinimumZoom", kVerdPrefTypeFixed, FixedDefault(0.08)},
    {kVerdPrefMaximumZoom, "MaximumZoom", kVerdPrefTypeFixed, FixedDefault(64.0)},
    {kVerdPrefRequiredFieldColor, "RequiredFieldColor", kVerdPrefTypeColor, RgbDefault(1, 0, 0)},
    {kVerdPrefShowRequiredFields, "ShowRequiredFields", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefCalculateFieldsOnOpen, "CalculateFieldsOnOpen", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowFormBar, "ShowFormBar", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefLastOpenFolder, "LastOpenFolder", kVerdPrefTypeText, TextDefault("")},
    {kVerdPrefSearchHistorySize, "SearchHistorySize", kVerdPrefTypeInt32, IntDefault(10)},
    {kVerdPrefSearchWholeWords, "SearchWholeWords", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefSearchCaseSensitive, "SearchCaseSensitive", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefSearchIncludesComments, "SearchIncludesComments", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefPopupOpacity, "PopupOpacity", kVerdPrefTypeFixed, FixedDefault(1.0)},
    {kVerdPrefHighlightCurrentComment, "HighlightCurrentComment", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefShowCommentDates, "ShowCommentDates", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefCommentsListWrapsText, "CommentsListWrapsText", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowHiddenComments, "ShowHiddenComments", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefPopupDefaultWidth, "PopupDefaultWidth", kVerdPrefTypeInt32, IntDefault(240)},
    {kVerdPrefShowCommentSequenceNumbers, "ShowCommentSequenceNumbers", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefHideCommentToolTips, "HideCommentToolTips", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefPopupDefaultHeight, "PopupDefaultHeight", kVerdPrefTypeInt32, IntDefault(160)},
    {kVerdPrefConfirmCommentDeletion, "ConfirmCommentDeletion", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefMeasureLabelPrecision, "MeasureLabelPrecision", kVerdPrefTypeInt32, IntDefault(2)},
    {kVerdPrefMeasureSnapDistance, "MeasureSnapDistance", kVerdPrefTypeInt32, IntDefault(6)},
    {kVerdPrefSnapToPaths, "SnapToPaths", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefSnapToEndpoints, "SnapToEndpoints", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefSnapToMidpoints, "SnapToMidpoints", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefSnapToIntersections, "SnapToIntersections", kVerdPrefTypeBool, BoolDefault(false)},
    {kVerdPrefShowMeasureToolTips, "ShowMeasureToolTips", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefShowMeasureLabels, "ShowMeasureLabels", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefMeasureUsesDocumentScale, "MeasureUsesDocumentScale", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefMeasureCaptionStyle, "MeasureCaptionStyle", kVerdPrefTypeInt32, IntDefault(0)},
    {kVerdPrefShowLayers, "ShowLayers", kVerdPrefTypeBool, BoolDefault(true)},
    {kVerdPrefAllowLayerStateChanges, "AllowLayerStateChanges", kVerdPrefTypeBool,
     BoolDefault(true)},
    {kVerdPrefPrintVisibleLayersOnly, "PrintVisibleLayersOnly", kVerdPrefTypeBool,
     BoolDefault(false)},
    {kVerdPrefLastPreferencesPanel, "LastPreferencesPanel", kVerdPrefTypeInt32, IntDefault(0)},
}};

// Valid spaces are 0, 1 and 2. Encode and ReadColor test against the same count, so a space that
// was accepted can be read back.
constexpr int kColorSpaceCount = 3;  // gray, RGB, CMYK
// Keys inside the cabinet of a stored color. The space comes first, and component i sits at index
// i + 1. Changing a key makes colors already stored unreadable, and the default would show
// instead.
constexpr const char* kColorKeys[] = {"space", "c1", "c2", "c3", "c4"};

/// The largest number an enumeration accepts (its values start at 0).
std::int32_t EnumerationLimit(VerdPrefType type) {
  // A limit of -1 marks a type that is not an enumeration, and the range test is then skipped.
  // Both Read and Encode use these limits, so raising one widens what is accepted in each
  // direction.
  switch (type) {
    case kVerdPrefTypePageMode:
      return 3;
    case kVerdPrefTypeZoomType:
      return 4;
    case kVerdPrefTypeLayoutMode:
      return 4;
    case kVerdPrefTypeSubstFont:
      return 2;
    case kVerdPrefTypePageUnits:
      return 4;
    default:
      return -1;
  }
}

const char* TypeName(VerdPrefType type) {
  // Indexed by the type's number, so the order must follow the enumeration; the assertion below
  // checks the count but not the order.
  static constexpr const char* kNames[] = {"nothing",
                                           "a boolean",
                                           "an integer",
                                           "an unsigned integer",
                                           "a 16.16 number",
                                           "a color",
                                           "a text",
                                           "a page mode",
                                           "a zoom type",
                                           "a layout mode",
                                           "a font substitution",
                                           "a unit of length",
                                           "a path",
                                           "a certificate",
                                           "a pointer"};
  static_assert(std::size(kNames) == kVerdPrefTypePointer + 1, "a name for every type");
  // The type may come straight from a caller's record, so a number past the table gets a wording
  // of its own instead of an out-of-range read.
  return type < std::size(kNames) ? kNames[type] : "an unknown type";
}

std::string Describe(const NumberedPref& pref) {
  return "preference " + std::to_string(pref.id) + " (\"" + pref.name + "\")";
}

// Finds the row for a number or raises an error that begins with the operation's name. The result
// refers to the constant table, so it stays valid for as long as the program runs.
const NumberedPref& Lookup(VerdPrefId number, const char* operation) {
  // The range test comes first, since the second one already indexes the table. Reserved rows have
  // no type and are refused just like numbers past the end.
  if (number >= kVerdPrefIdCount || kPrefs[number].type == kVerdPrefTypeNone) {
    RaiseError(kErrBadParameter, std::string(operation) + ": number " + std::to_string(number) +
                                     " names no preference");
  }
  // The number is used directly as an index, so each row must stand at the position of its number.
  // A retired preference needs a reserved row in its place; taking the row out would shift all
  // later ones.
  return kPrefs[number];
}

// Copies a text with its terminator into a block from AllocateBlock. No pointer to the block is
// kept here: it goes out with the record that Read fills.
char* HostCopy(const std::string& text) {
  auto* copy = static_cast<char*>(AllocateBlock(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

template <typename Value>
const Value* Stored(const NumberedPref& pref) {
  // Asks for exactly one alternative of the value: a missing entry and one of another type both
  // give null. A proxy port stored as a signed integer, for instance, is not found as an unsigned
  // one, and the default 8080 stands.
  const CabinetValue* value = Preferences().Find(kNumberedPrefSection, pref.name);
  // The pointer leads to the store's own value, so the readers below copy from it at once.
  return value == nullptr ? nullptr : std::get_if<Value>(value);
}

/// A stored colour, or null when the entry is missing or not a whole colour.
bool ReadColor(const NumberedPref& pref, VerdPrefColor& color) {
  // The entry holds an owning pointer to a nested cabinet, not the color itself, hence the double
  // dereference below.
  const auto* stored = Stored<std::unique_ptr<Cabinet>>(pref);
  if (stored == nullptr) return false;
  const Cabinet& cabinet = **stored;
  const auto* space = cabinet.Find(kColorKeys[0]);
  if (space == nullptr || !std::holds_alternative<std::int32_t>(*space)) return false;
  // Gathered in a local color and assigned only once it is whole, so a failure halfway leaves the
  // caller's color, already set to the default, as it was.
  VerdPrefColor read;
  read.space = std::get<std::int32_t>(*space);
  if (read.space < 0 || read.space >= kColorSpaceCount) return false;
  // All four components are required, whatever the space: a gray color with only c1 is turned
  // away. Encode writes all four to match.
  for (int i = 0; i < 4; ++i) {
    const auto* component = cabinet.Find(kColorKeys[i + 1]);
    if (component == nullptr || !std::holds_alternative<double>(*component)) return false;
    read.components[i] = Fixed::FromDouble(std::get<double>(*component));
  }
  color = read;
  return true;
}

void Read(const NumberedPref& pref, VerdPrefValue& out) {
  // The defaults go in first, so the cases below have only to replace them when a usable entry
  // exists. The default text is handled in its own case, because it has to be copied.
  out.number = pref.fallback.number;
  out.color = pref.fallback.color;
  switch (pref.type) {
    case kVerdPrefTypeBool:
      if (const auto* on = Stored<bool>(pref)) out.number = *on ? 1 : 0;
      return;
    case kVerdPrefTypeUns32:
      if (const auto* value = Stored<std::uint32_t>(pref))
        out.number = static_cast<std::int32_t>(*value);
      return;
    case kVerdPrefTypeFixed:
      if (const auto* value = Stored<double>(pref)) out.number = Fixed::FromDouble(*value).raw;
      return;
    case kVerdPrefTypeColor:
      // The result can be ignored: on false the color is still the default set above.
      ReadColor(pref, out.color);
      return;
    case kVerdPrefTypeText:
    case kVerdPrefTypePath: {
      // No entry and an empty entry differ. Without one the default text is copied, but a stored
      // empty text is answered as such: an empty HttpUserAgent stays empty and does not turn into
      // "verdant".
      const auto* text = Stored<std::string>(pref);
      out.text = HostCopy(text == nullptr ? std::string(pref.fallback.text) : *text);
      return;
    }
    // Nothing is looked up for these types; the number and color stay at the row's defaults.
    case kVerdPrefTypeCertificate:
    case kVerdPrefTypePointer:
    case kVerdPrefTypeNone:
      return;
    default: {  // 32-bit integers and enumerations
      const auto* value = Stored<std::int32_t>(pref);
      const std::int32_t limit = EnumerationLimit(pref.type);
      // Plain integers have limit -1 and pass with any value. For an enumeration the stored number
      // must lie within the limit: a zoom type of 9 exceeds 4, so the default 0 is kept.
      if (value != nullptr && (limit < 0 || (*value >= 0 && *value <= limit))) out.number = *value;
      return;
    }
  }
}

// Raises the error for a value that cannot be set. As it does not return, the cases in Encode that
// end with it need no return or break.
[[noreturn]] void Refuse(const NumberedPref& pref, const std::string& why) {
  RaiseError(kErrBadParameter, "VerdView.SetPrefById: " + Describe(pref) + " " + why);
}

// Turns a caller's value into the form the store keeps, or refuses it. SetPrefById has already
// matched value.type to pref.type, so only the member that belongs to the type is looked at.
CabinetValue Encode(const NumberedPref& pref, const VerdPrefValue& value) {
  switch (pref.type) {
    case kVerdPrefTypeBool:
      // Any number other than zero counts as true and reads back as 1, so a 5 is not preserved.
      return value.number != 0;
    case kVerdPrefTypeUns32:
      // Undoes the cast made in Read. It must store an unsigned integer, because Read looks for
      // that alternative alone.
      return static_cast<std::uint32_t>(value.number);
    case kVerdPrefTypeFixed:
      // A double holds every 32-bit raw value divided by 65536 exactly, so nothing is lost in this
      // step: 81920 becomes 1.25, which is 81920 again in 16.16.
      return Fixed::FromRaw(value.number).ToDouble();
    case kVerdPrefTypeColor: {
      if (value.color.space < 0 || value.color.space >= kColorSpaceCount)
        Refuse(pref,
               "takes gray, RGB or CMYK, not color space " + std::to_string(value.color.space));
      auto cabinet = std::make_unique<Cabinet>();
      // ReadColor looks for a 32-bit integer under the space key and for doubles under the others,
      // so these types have to stay.
      cabinet->Put(kColorKeys[0], value.color.space);
      for (int i = 0; i < 4; ++i)
        cabinet->Put(kColorKeys[i + 1], value.color.components[i].ToDouble());
      return cabinet;
    }
    case kVerdPrefTypeText:
    case kVerdPrefTypePath:
      // A null text is refused, while an empty one is stored and from then on hides the default.
      if (value.text == nullptr) Refuse(pref, "needs a text");
      return std::string(value.text);
    // Reading these types raises no error, but writing them is refused whatever the record holds.
    case kVerdPrefTypeCertificate:
    case kVerdPrefTypePointer:
      Refuse(pref, "is held by the viewer and not written by number");
    default: {
      const std::int32_t limit = EnumerationLimit(pref.type);
      // The bounds are inclusive: a page mode may be 0 to 3, and 4 is refused with the range in
      // the message. Plain integers pass untested.
      if (limit >= 0 && (value.number < 0 || value.number > limit))
        Refuse(pref,
               "takes 0 to " + std::to_string(limit) + ", not " + std::to_string(value.number));
      return value.number;
    }
  }
}

}  // namespace

// Gives a view of the constant table without copying it. Reserved rows are included, so whoever
// walks it has to look at the type.
std::span<const NumberedPref> NumberedPrefs() { return kPrefs; }

void GetPrefById(VerdPrefId number, VerdPrefValue* out) {
  GuardHostOp("VerdView.GetPrefById", [&] {
    if (out == nullptr) RaiseError(kErrBadParameter, "VerdView.GetPrefById: no value record");
    // Looked up before the record is cleared, so an unknown number leaves the caller's record as
    // it was.
    const NumberedPref& pref = Lookup(number, "VerdView.GetPrefById");
    *out = VerdPrefValue{};
    out->type = pref.type;
    Read(pref, *out);
  });
}

void SetPrefById(VerdPrefId number, const VerdPrefValue* value) {
  GuardHostOp("VerdView.SetPrefById", [&] {
    if (value == nullptr) RaiseError(kErrBadParameter, "VerdView.SetPrefById: no value record");
    const NumberedPref& pref = Lookup(number, "VerdView.SetPrefById");
    // The types must be equal, not just alike: a page mode sent as a plain integer is refused,
    // though both use the number field.
    if (value->type != pref.type) {
      Refuse(pref, std::string("holds ") + TypeName(pref.type) + ", not " + TypeName(value->type));
    }
    // Encode finishes before Put is entered, so a refused value changes nothing in the store.
    Preferences().Put(kNumberedPrefSection, pref.name, Encode(pref, *value));
    Preferences().Commit(kNumberedPrefSection);
  });
}

}  // namespace verdant::prefs
