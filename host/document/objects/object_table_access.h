#pragma once
// What the PDF library keeps of a document's numbered objects, reached where
// its interface has no call for it.
//
// qpdf 11.3 numbers a new object one past the highest number it holds, and
// finds that number by parsing every object of the file first (to turn
// references to missing objects into nulls, which its reader does anyway).
// On a file of many comments that walk costs more than opening it. Here the
// highest number the file's cross-reference and trailer know is put into
// the library's table once, as a placeholder that is never parsed, and the
// walk is marked done: new numbers follow the file's at no cost.

#include <qpdf/InputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <memory>
#include <optional>
#include <vector>

namespace verdant {

/// Lets `pdf` (just read, or empty) number new objects from its /Size and
/// cross-reference on, without parsing its objects. Answers the first number
/// past the file's objects.
int PrimeNewObjectNumbers(QPDF& pdf);

/// Parses every object of the file that is not parsed yet, as a writer of
/// the whole file or a scan of all objects needs; `pdf.getAllObjects()`
/// answers them all afterwards.
void ResolveEveryObject(QPDF& pdf);

/// Where the file's cross-reference puts `object`: nothing when the file
/// has no object of that number and generation.
std::optional<QPDFXRefEntry> FileEntryOf(QPDF& pdf, QPDFObjGen object);

/// Whether the library holds `object` as it parsed it from the file (a
/// placeholder not yet read, a new and a replaced object answer false).
bool ParsedFromFile(QPDF& pdf, QPDFObjGen object);

/// The input the library reads the file through.
std::shared_ptr<InputSource> FileInputOf(QPDF& pdf);

/// The numbered objects the library has read from its file so far, in
/// order of their numbers (not those made in memory).
std::vector<QPDFObjGen> ObjectsReadFromFile(QPDF& pdf);

}  // namespace verdant
