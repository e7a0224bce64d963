#pragma once
// Low-level documents saved as files of their own: the PDF object syntax
// under a caller's header line (exchange files, serialised objects).

#include <string>

#include "coretool_table.h"
#include "zil_table.h"

namespace verdant::low_level_file {

/// Zil.DocRoot, Zil.OpenFDF and CoreTool.SaveZilDocToFile (see the tables).
ZilObj DocRoot(ZilDoc doc);
ZilDoc OpenFDF(const ZilOpenParams* params);
void SaveZilDocToFile(ZilDoc doc, SXFile file, std::uint32_t flags, const ZilSaveParams* params);
/// The same into a new file beside `path` that replaces it only once it is
/// whole (for the host's own callers; raises a host error).
void SaveZilDocSafely(ZilDoc doc, const std::string& path, const ZilSaveParams* params);

}  // namespace verdant::low_level_file
