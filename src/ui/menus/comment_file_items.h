#pragma once
// Importing comments from a file and exporting them to one, as the Comments
// menu and the comments panel's options menu offer it: the window's own
// Import Comments and Export Comments, once the document allows it.

namespace vidadi {

/// Menu procedures; the client data is a viewer document (null: the front
/// one). A failure is shown.
void ImportCommentsFromFile(void* viewerDoc);
bool CanImportComments(void* viewerDoc);
void ExportCommentsToFile(void* viewerDoc);
bool CanExportComments(void* viewerDoc);

}  // namespace vidadi
