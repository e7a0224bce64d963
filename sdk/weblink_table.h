#pragma once
// "WebLink": web links. Version 0x2.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

/// How WebLink.OpenURL opens a page.
struct WebLinkOpenOptions {
  std::int32_t size = sizeof(WebLinkOpenOptions);
  /// The window to open it in: "_blank" (or null) a new one of the browser.
  const char* target = nullptr;
};

struct WebLinkTable {
  VerdTableHeader header;

  /// Opens a "http:", "https:" or "file:" URL in the user's web browser
  /// (the desktop's opener of URLs), without waiting for it; `doc` (may be
  /// null) is the document the link belongs to and `reserved` is 0. Raises
  /// kErrBadParameter for another scheme or what is no URL, kErrGeneral
  /// when no program can be started to open it. Main thread.
  void (*OpenURL)(VXDoc doc, const char* url, std::int32_t reserved,
                  const WebLinkOpenOptions* options);
};

inline constexpr std::uint32_t kWebLinkVersion = 0x2;
