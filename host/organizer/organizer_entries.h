#pragma once
// The documents the organizer lists: those the windows show, in the
// windows' order, then the recent files no window shows. An entry is a
// value taken when the list is made; selections hold theirs while a
// plug-in reads them. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "verd_organizer.h"
#include "verd_types.h"

namespace verdant::organizer {

struct Entry {
  std::string path;           // absolute; empty for an untitled document
  std::string name;           // as listed: the file's name, or the window's title
  VXDoc viewerDoc = nullptr;  // the window's document when the list was made, or null

  VerdOrganizerEntry handle() const {
    return reinterpret_cast<VerdOrganizerEntry>(const_cast<Entry*>(this));
  }
};

/// What the organizer lists now.
std::vector<std::shared_ptr<const Entry>> CurrentEntries();

/// The live entry of a handle: one that a shown list or an unreleased
/// selection holds; kErrBadParameter saying `what` for any other.
const Entry& EntryOf(VerdOrganizerEntry handle, const char* what);
/// The list and the selections call these as they take and drop entries.
void HoldEntry(const std::shared_ptr<const Entry>& entry);
void DropEntry(const Entry* entry);

/// Whether the entry is a PDF document: shown by a window, or a file that
/// begins as PDF files do.
bool IsDocument(const Entry& entry);
/// Whether it cannot be used now: no window shows it (any more) and its
/// file is gone or cannot be read.
bool IsUnavailable(const Entry& entry);
/// Its document: the window's, else the file opened without a window and
/// kept until CloseKeptDocuments. Raises naming the file.
PDDoc DocumentOf(const Entry& entry);
/// Closes what DocumentOf opened without a window.
void CloseKeptDocuments();

}  // namespace verdant::organizer
