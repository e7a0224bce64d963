#pragma once
// "VerdView": the viewer: documents, notifications, idle procedures, preferences. Version 0x70000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_alert.h"
#include "verd_date.h"
#include "verd_notifications.h"
#include "verd_pref_ids.h"
#include "verd_table.h"

struct VerdViewTable {
  VerdTableHeader header;

  // ==== notifications and idle procedures ====
  /// Registers a wrapped VerdNotifyProc for a notification, at the default
  /// priority. A second registration of the same (number, callback, data) is
  /// ignored.
  void (*RegisterNotification)(VerdNotification number, VerdExtension extension,
                               VerdCallback handler, void* clientData);
  /// The same, at a priority: higher priorities are told first.
  void (*RegisterNotificationPriority)(VerdNotification number, VerdExtension extension,
                                       VerdCallback handler, void* clientData,
                                       std::int32_t priority);
  /// Removes a registration in constant time; removing one that does not
  /// exist does nothing.
  void (*UnregisterNotification)(VerdNotification number, VerdExtension extension,
                                 VerdCallback handler, void* clientData);
  /// Registers an idle procedure (a plain VerdIdleProc) with a period in ticks.
  void (*RegisterIdleProc)(VerdIdleProc proc, void* clientData, std::int32_t period);
  void (*UnregisterIdleProc)(VerdIdleProc proc, void* clientData);
  /// The front viewer document, or null.
  VXDoc (*GetActiveDoc)();
  // ==== end notifications and idle procedures ====

  // ==== files, folders and dialogs ====
  // The file dialogs need the window and come with it.

  /// The path of a special folder (VerdFolderDomain, VerdSpecialFolder from
  /// verd_files.h: the user's XDG folders with "verdant/" below them),
  /// created with its parents when `create` is set. Answers 0 with the path
  /// (released by the caller) and the file system, or a file code and null.
  std::int32_t (*SpecialFolderPath)(std::int32_t domain, std::int32_t kind, bool create,
                                    SXFileSys* outFileSys, SXPath* outPath);
  /// Splits the item's name at its last "." into base and extension (without
  /// the "."), each new C text in host memory that the caller frees with
  /// VerdSupport.Free; no extension (none, or only a leading ".") gives null.
  /// False, with both null, for a path without a name ("/").
  bool (*SplitFileName)(SXFileSys fileSys, SXPath path, char** outBase, char** outExtension);
  /// The item's name as the viewer shows it ("/" for the root): bytes of the
  /// name that are no UTF-8 show as U+FFFD. Writes the name into the caller's
  /// text `outText` and, as a new UTF-8 C text in host memory that the caller
  /// frees (VerdSupport.Free), into `outBytes`; either may be null. Answers 0.
  std::int32_t (*FileDisplayName)(SXFileSys fileSys, SXPath path, SXText outText, char** outBytes);
  // ==== end files, folders and dialogs ====

  // ==== dates ====
  /// The date as the viewer shows dates ("2007-02-01 09:05:03", the same in
  /// every locale), in host memory that the caller frees (VerdSupport.Free).
  /// kErrBadParameter for a record that is no date.
  char* (*FormatDate)(const DateTimeRec* date);
  // ==== end dates ====

  // ==== scripts ====
  /// The host script of the user interface (0, UTF-8, in this host).
  std::int32_t (*CurrentScript)();
  // ==== end scripts ====

  // ==== device geometry and preferences ====
  // ==== end device geometry and preferences ====

  // ==== preferences ====
  // The viewer's preferences by section and key (C texts), written through
  // VerdViewUserInterface and kept in the user's config folder. A key that
  // is missing or holds another type answers the default (or null).
  bool (*GetPrefBool)(const char* section, const char* key, bool defaultValue);
  std::int32_t (*GetPrefInt)(const char* section, const char* key, std::int32_t defaultValue);
  SXAtom (*GetPrefAtom)(const char* section, const char* key, SXAtom defaultValue);
  double (*GetPrefDouble)(const char* section, const char* key, double defaultValue);
  /// A new C text in host memory (VerdSupport.Free), or null.
  char* (*GetPrefString)(const char* section, const char* key);
  /// A new text that the caller destroys, or null.
  SXText (*GetPrefText)(const char* section, const char* key);
  /// A new cabinet (a copy) that the caller destroys, or null.
  SXCabinet (*GetPrefCabinet)(const char* section, const char* key);
  /// Fills `outValue` with a numbered preference (verd_pref_ids.h): its type
  /// and value, the default when none is stored; a text is the caller's to
  /// free. kErrBadParameter for a number that names no preference.
  void (*GetPrefById)(VerdPrefId number, VerdPrefValue* outValue);
  /// Stores a numbered preference and writes it to the file at once; the
  /// value's type must be the number's. The caller keeps the value's text.
  /// kErrBadParameter (nothing stored) for a wrong number, type or value.
  void (*SetPrefById)(VerdPrefId number, const VerdPrefValue* value);
  // ==== end preferences ====

  // ==== identity and language ====
  /// Fills the caller's text with a field of the current user's identity:
  /// 0 login name, 1 full name, 2 organisation, 3 e-mail, 4 department,
  /// 5 title, 6 first name, 7 last name, 8 reading of the organisation. The
  /// login name and full name come from the system's user database; a field
  /// the system does not keep is empty. kErrBadParameter for another number.
  void (*GetIdentityField)(std::int32_t field, SXText outText);
  /// Writes the user interface's three-letter language code ("ENU", "JPN",
  /// "CHT", "CHS", "KOR", ...) with its terminator into the caller's buffer
  /// of `capacity` bytes (at least 4, else kErrBadParameter).
  void (*GetLanguageCode)(char* outCode, std::size_t capacity);
  // ==== end identity and language ====

  // ==== alerts ====
  /// Shows a modal alert and answers the button chosen (1, 2 or 3), writing
  /// the check box's final state into the record. Without a window the
  /// message goes to standard error and the first button is chosen only
  /// when the run accepts alerts (--yes), else the second (a note's one
  /// button is always chosen). kErrBadParameter for a record of another
  /// size, no message or no button.
  std::int32_t (*ShowAlert)(VerdAlertRecord* record);
  /// The value stored under a don't-show-again key; 0 when none.
  std::int32_t (*GetDontShowAgain)(const char* key);
  /// Stores a value under a don't-show-again key in the preferences.
  void (*PutDontShowAgain)(const char* key, std::int32_t value);
  // ==== end alerts ====
};

inline constexpr std::uint32_t kVerdViewVersion = 0x70000;
