#pragma once
// The init and term steps of the comment tools: each makes one tool's
// handler, tool and buttons, and its term step destroys just those, the
// buttons first. What a step hands to the handler and button shelves is
// labelled with the step's name, so that its term step finds it.

namespace vidadi::steps {

bool CreateNoteHandler();
bool CreateTextEditsToolButton();
bool CreateStampHandler();
bool CreateSquigglyHandler();
bool CreateHighlightHandler();
bool CreateHighlightNoteHandler();
bool CreateCaretHandler();
bool CreateUnderlineHandler();
bool CreateStrikeOutHandler();
bool CreateRedactHandler();
bool CreateAttachHandler();
bool CreateSoundHandler();
bool CreateFreeTextHandlers();
bool CreatePolygonCloudHandler();
bool CreateLineArrowHandler();
bool CreateLineHandler();
bool CreateSquareHandler();
bool CreateCircleHandler();
bool CreatePolyLineHandler();
bool CreatePolygonHandler();
bool CreateInkHandler();
bool CreateStampFromClipboardTool();

bool DestroyNoteHandler();
bool DestroyTextEditsToolButton();
bool DestroyStampHandler();
bool DestroyUnderlineHandler();
bool DestroyStrikeOutHandler();
bool DestroyRedactHandler();
bool DestroyHighlightNoteHandler();
bool DestroySquigglyHandler();
bool DestroyHighlightHandler();
bool DestroyCaretHandler();
bool DestroyPolyLineHandler();
bool DestroyPolygonHandler();
bool DestroyLineHandler();
bool DestroyLineArrowHandler();
bool DestroyCircleHandler();
bool DestroySquareHandler();
bool DestroyInkHandler();
bool DestroyStampFromClipboardTool();
bool DestroySoundHandler();
bool DestroyPolygonCloudHandler();
bool DestroyFreeTextHandlers();
bool DestroyAttachHandler();

}  // namespace vidadi::steps
