/*
 * Answers the table the plug-in already holds, checked on every call, or else imports it once and
 * keeps that answer, null included, in a static.
 */
#include "core/text/core_tool.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {
constexpr std::uint32_t kTextCoreToolVersion = 0x50010;
}

const CoreToolTable* TextCoreTool() {
  if (gHost.coreTool) return gHost.coreTool.table;
  static const CoreToolTable* imported = [] {
    const VerdTableHeader* table =
        gHost.core->ImportTable(gHost.core->InternAtom("CoreTool"), kTextCoreToolVersion);
    return table == nullptr ? nullptr : TableAs<CoreToolTable>(table);
  }();
  return imported;
}

}  // namespace vidadi
