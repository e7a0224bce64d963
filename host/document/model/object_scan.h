#pragma once
// What a damaged PDF file still holds when the library's own repair gives
// up, as other readers find it: a file cut short loses its cross-reference
// and often its catalog, but the objects before the cut are whole. They are
// found by scanning the bytes, those packed into object streams included,
// and a catalog and page tree are made up where the file's own are lost.

#include <qpdf/QPDF.hh>

#include <memory>
#include <string>

namespace verdant {

/// A document of the objects found in a file's bytes (`name` says which
/// file in messages), or null when they hold no page. Pages whose own page
/// tree is lost keep the order of their object numbers.
std::unique_ptr<QPDF> OpenByScanning(const std::string& bytes, const std::string& name);

}  // namespace verdant
