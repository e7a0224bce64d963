/*
 * Declares free functions over opaque handles and tool records. Functions given a page view raise
 * when it is null or closed, while PageViewOfDoc and GetActiveTool answer null when there is no
 * window.
 */
#pragma once
// The tools and page-view operations of the viewer's tables.

#include <cstdint>

#include "verd_tool_record.h"

namespace verdant::view_ops {

/// The front window's viewer document; null without a window.
VXDoc GetActiveDoc();
VXDoc DocOfPageView(VXPageView pageView);
PDDoc PDDocOfDoc(VXDoc doc);
VXPageView PageViewOfDoc(VXDoc doc);
void RegisterTool(VerdToolRecord* record);
void UnregisterTool(VerdToolRecord* record);
VerdToolRecord* GetActiveTool();
VerdToolRecord* GetDefaultTool();
// A null record chooses the default tool; an unregistered one raises kErrBadParameter.
void SetActiveTool(VerdToolRecord* record, bool persistent);
SXAtom ToolType(VerdToolRecord* record);
std::int32_t PageViewPageNumber(VXPageView pageView);
void DevicePointToPage(VXPageView pageView, std::int32_t page, double x, double y, double* outX,
                       double* outY);
void PagePointToDevice(VXPageView pageView, std::int32_t page, double x, double y, double* outX,
                       double* outY);
std::int32_t PageAtDevicePoint(VXPageView pageView, double x, double y);
void ReportErrorCode(std::int32_t code);
// False when the user cancelled; a document that no window shows raises kErrBadParameter.
bool SaveDocument(VXDoc doc);
bool SaveDocumentAs(VXDoc doc);

}  // namespace verdant::view_ops
