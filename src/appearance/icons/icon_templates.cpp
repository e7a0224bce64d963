/*
 * Holds the icon drawings as PDF content stream text and lists them, with box size and comment
 * kinds, in one constant table. A placeholder stands where a colour operator belongs and acts on
 * the painting operators after it. Line width (w), mitre limit (M), joins (j), caps (J) and dash
 * (d) are set before the first stroke. B fills and strokes a path, f fills it and S strokes it,
 * and each of them uses the path up.
 */
#include "appearance/icons/icon_templates.h"

#include <array>

namespace vidadi {

namespace {

// Drawings in the box (0, 0)-(width, height) of each icon. A closed outline
// with an opposite-running inner sub-path leaves a hole under the nonzero
// rule (Circle, Tag, Key, NewParagraph).

constexpr const char* kNote =
    "$fill $stroke 0 i 0.61 w 4 M 0 j 0 J []0 d "
    " 0.5 0.5 m 0.5 19.5 l 12.5 19.5 l 17.5 14.5 l 17.5 0.5 l h B "
    " 12.5 19.5 m 12.5 14.5 l 17.5 14.5 l h B "
    "$fillStroke "
    " 3.6 11.4 m 13.4 11.4 l 14.1 11.4 14.1 12.8 13.4 12.8 c 3.6 12.8 l 2.9 12.8 2.9 11.4 3.6 11.4 "
    "c"
    " h 3.6 7.9 m 13.4 7.9 l 14.1 7.9 14.1 9.3 13.4 9.3 c 3.6 9.3 l 2.9 9.3 2.9 7.9 3.6 7.9 c h"
    " 3.6 4.4 m 13.4 4.4 l 14.1 4.4 14.1 5.8 13.4 5.8 c 3.6 5.8 l 2.9 5.8 2.9 4.4 3.6 4.4 c h f ";

constexpr const char* kInsert =
    "$stroke $fill 0 i 0.59 w 4 M 0 j 0 J []0 d  10.01 0.33 m 0.54 0.33 l 5.27 8.35 l 10.01 16.36 "
    "l "
    "14.74 8.35 l 19.47 0.33 l 10.01 0.33 l h B ";

// A speech bubble with its tail at (3.5, 0.5). $fillStroke comes after the bubble is painted, so
// it colours just the three text bars.
constexpr const char* kComment =
    "$stroke $fill 0 i 0.60 w 4 M 1 j 0 J []0 d "
    " 3 17.5 m 17 17.5 l 18.38 17.5 19.5 16.38 19.5 15 c 19.5 7.5 l 19.5 6.12 18.38 5 17 5 c"
    " 9 5 l 3.5 0.5 l 5 5 l 3 5 l 1.62 5 0.5 6.12 0.5 7.5 c 0.5 15 l 0.5 16.38 1.62 17.5 3 17.5 c"
    " h B $fillStroke  4 13.4 12 1.3 re 4 10.4 12 1.3 re 4 7.4 7.5 1.3 re f ";

// The path is written twice because f uses it up before S can outline it; a change to one copy
// must be made in the other.
constexpr const char* kCheck =
    "$fill 0 i "
    " 0.5 8.6 m 3.6 11.7 l 7 7.9 l 15.4 16.5 l 18.5 13.4 l 7 1.2 l 0.5 8.6 l h f "
    "$stroke 0.59 w 4 M 0 j 0 J []0 d "
    " 0.5 8.6 m 3.6 11.7 l 7 7.9 l 15.4 16.5 l 18.5 13.4 l 7 1.2 l 0.5 8.6 l h S ";

// A ring about (10, 10) with radii 9.5 and 5.5. The curve handles are about 0.5523 of the radius:
// 9.5 gives 5.25, hence 15.25, and 5.5 gives 3.04, hence 13.04.
constexpr const char* kCircle =
    "$fill 0 i "
    " 10 19.5 m 15.25 19.5 19.5 15.25 19.5 10 c 19.5 4.75 15.25 0.5 10 0.5 c 4.75 0.5 0.5 4.75 0.5 "
    "10 c 0.5 15.25 4.75 19.5 10 19.5 c h 10 15.5 m 6.96 15.5 4.5 13.04 4.5 10 c 4.5 6.96 6.96 4.5 "
    "10 4.5 c 13.04 4.5 15.5 6.96 15.5 10 c 15.5 13.04 13.04 15.5 10 15.5 c h f "
    "$stroke 0.59 w 4 M 1 j 0 J []0 d "
    " 10 19.5 m 15.25 19.5 19.5 15.25 19.5 10 c 19.5 4.75 15.25 0.5 10 0.5 c 4.75 0.5 0.5 4.75 0.5 "
    "10 c 0.5 15.25 4.75 19.5 10 19.5 c h 10 15.5 m 6.96 15.5 4.5 13.04 4.5 10 c 4.5 6.96 6.96 4.5 "
    "10 4.5 c 13.04 4.5 15.5 6.96 15.5 10 c 15.5 13.04 13.04 15.5 10 15.5 c h S ";

// Symmetrical about (10, 10): the four inner corners lie 3.5 from the centre, at 6.5 and 13.5.
constexpr const char* kCross =
    "$fill 0 i "
    " 0.5 4 m 4 0.5 l 10 6.5 l 16 0.5 l 19.5 4 l 13.5 10 l 19.5 16 l 16 19.5 l 10 13.5 l 4 19.5 l "
    "0.5 16 l 6.5 10 l h f "
    "$stroke 0.59 w 4 M 0 j 0 J []0 d "
    " 0.5 4 m 4 0.5 l 10 6.5 l 16 0.5 l 19.5 4 l 13.5 10 l 19.5 16 l 16 19.5 l 10 13.5 l 4 19.5 l "
    "0.5 16 l 6.5 10 l h S ";

// The last line already returns to the tip, but h is still needed: it mitres the ends there, where
// an open path would show two butt caps.
constexpr const char* kRightPointer =
    "$fill 0 i  19.17 8.42 m 0.61 16.25 l 3.93 8.42 l 0.61 0.59 l 19.17 8.42 l h f $stroke 0.59 w "
    "4 M 0 j 0 J []0 d  19.17 8.42 m 0.61 16.25 l 3.93 8.42 l 0.61 0.59 l 19.17 8.42 l h S ";

constexpr const char* kRightArrow =
    "$fill 0 i "
    " 0.5 4.6 m 10.8 4.6 l 10.8 0.5 l 19.5 7 l 10.8 13.5 l 10.8 9.4 l 0.5 9.4 l h f "
    "$stroke 0.59 w 4 M 0 j 0 J []0 d "
    " 0.5 4.6 m 10.8 4.6 l 10.8 0.5 l 19.5 7 l 10.8 13.5 l 10.8 9.4 l 0.5 9.4 l h S ";

// Round joins keep the tip in the box: it ends at 19.64 + 0.295 = 19.935, where a mitre would
// reach about 20.14 of 20.
constexpr const char* kUpArrow =
    "$fill $stroke 0 i 0.59 w 4 M 1 j 0 J []0 d  0.42 7.29 m 9.38 19.64 l 18.59 7.29 l 12.75 7.84 "
    "l 12.75 0.36 l 6.13 0.36 l 6.13 7.84 l 0.42 7.29 l h B ";

constexpr const char* kUpLeftArrow =
    "$fill $stroke 0 i 0.59 w 4 M 1 j 0 J []0 d  2.93 1.36 m 0.41 16.55 l 15.78 14.20 l 11.25 "
    "10.47 l 16.61 5.11 l 11.93 0.43 l 6.57 5.79 l 2.93 1.36 l h B ";

constexpr const char* kStar =
    "$fill $stroke 0 i 0.59 w 4 M 1 j 0 J []0 d  9.96 18.61 m 12.93 12.60 l 19.56 11.64 l 14.76 "
    "6.96 l 15.89 0.36 l 9.96 3.47 l 4.04 0.36 l 5.17 6.96 l 0.37 11.64 l 7.00 12.60 l 9.96 18.61 "
    "l h B ";

// The sound waves are open curves, hence the round caps. The final 0.2 line marks the edge between
// box and cone and must follow the body's fill.
constexpr const char* kSpeaker =
    "$stroke 0 i 0.59 w 4 M 0 j 1 J []0 d "
    " 10.83 4.67 m 12.39 6.23 12.39 8.77 10.83 10.33 c"
    " 12.95 2.55 m 15.68 5.28 15.68 9.72 12.95 12.45 c"
    " 15.07 0.43 m 18.98 4.33 18.98 10.67 15.07 14.57 c S "
    "$fill  0.5 4.8 m 3.6 4.8 l 8 0.9 l 8 14.1 l 3.6 10.2 l 0.5 10.2 l h B "
    "0.2 w  3.6 4.8 m 3.6 10.2 l S ";

// Painting order matters: the head covers the stem's top from 8.5 to 9.5. For the base,
// $strokeFill changes the outline while the fill stays the contrast colour.
constexpr const char* kMic =
    "$stroke $fill 0 i 0.59 w 4 M 1 j 0 J []0 d "
    " 5.5 3 m 7.5 3 l 7.5 9.5 l 5.5 9.5 l h B "
    "$fillStroke  6.5 17.5 m 8.16 17.5 9.5 16.16 9.5 14.5 c 9.5 11.5 l 9.5 9.84 8.16 8.5 6.5 8.5 c"
    " 4.84 8.5 3.5 9.84 3.5 11.5 c 3.5 14.5 l 3.5 16.16 4.84 17.5 6.5 17.5 c h B "
    "$strokeFill  2 0.5 m 11 0.5 l 11 3 l 2 3 l h B "
    " 11 1.75 m 12.5 1.75 12.5 4 12.5 6 c S ";

// The outer shape is filled without an outline; the two inner folds are then stroked in the
// contrast colour.
constexpr const char* kEar =
    "$fill $stroke 0 i "
    " 9 0.5 m 5.5 0.5 5.5 4 4.5 6 c 3 8.5 1 10 1 13.5 c 1 17.5 4.5 19.5 9.5 19.5 c"
    " 14.5 19.5 18 16.5 18 12 c 18 8 15.5 6.5 13.5 4.5 c 12 3 12.5 0.5 9 0.5 c h f "
    "0.59 w 4 M 1 j 1 J []0 d "
    " 5 12.5 m 5 15.5 7 16.5 9.5 16.5 c 12.5 16.5 14.5 14.5 14.5 12 c 14.5 9.5 12 9 11 7 c"
    " 8 12 m 8 13.5 9 14 10 14 c 11.5 14 11.5 12 10 11 c S ";

constexpr const char* kPushPin =
    "$fill $stroke 0 i 0.61 w 4 M 1 j 0 J []0 d "
    " 6.3 8 m 7 0.5 l 7.7 8 l h B "
    " 1 8 m 13 8 l 13 9 l 10 11.5 l 10 14.5 l 11 15 11.5 16 11.5 17 c 11.5 18.5 10 19.5 7 19.5 c"
    " 4 19.5 2.5 18.5 2.5 17 c 2.5 16 3 15 4 14.5 c 4 11.5 l 1 9 l h B "
    "0.20 w  5.2 11.8 m 5.2 14.2 l 3.8 16.5 m 4.6 18.3 l S ";

// The panel is white whatever the comment's colour. Each bar is painted in the contrast colour and
// again one unit left and down, which leaves a shadow: 3.5 3 becomes 2.5 2.
constexpr const char* kGraph =
    "1 1 1 rg $stroke 0 i 0.39 w 4 M 1 j 0 J []0 d "
    " 0.5 0.5 19 19 re B "
    "$fillStroke  3.5 3 3 6 re 7.5 3 3 11 re 11.5 3 3 8 re 15.5 3 3 13.5 re B "
    "$fill  2.5 2 3 6 re 6.5 2 3 11 re 10.5 2 3 8 re 14.5 2 3 13.5 re B ";

// The string is stroked last, from the centre of the hole at (4.6, 8) outwards, and each piece
// starts where the one before ended.
constexpr const char* kTag =
    "$fill 0 i "
    " 0.5 8 m 5.5 15.5 l 19.5 15.5 l 19.5 0.5 l 5.5 0.5 l h"
    " 4.6 9.6 m 3.72 9.6 3 8.88 3 8 c 3 7.12 3.72 6.4 4.6 6.4 c 5.48 6.4 6.2 7.12 6.2 8 c"
    " 6.2 8.88 5.48 9.6 4.6 9.6 c h f "
    "$stroke 0.59 w 4 M 1 j 0 J []0 d "
    " 0.5 8 m 5.5 15.5 l 19.5 15.5 l 19.5 0.5 l 5.5 0.5 l h"
    " 4.6 9.6 m 3.72 9.6 3 8.88 3 8 c 3 7.12 3.72 6.4 4.6 6.4 c 5.48 6.4 6.2 7.12 6.2 8 c"
    " 6.2 8.88 5.48 9.6 4.6 9.6 c h S "
    "$fillStroke  8.5 11.2 9 1.3 re 8.5 7.4 9 1.3 re 8.5 3.6 6 1.3 re f "
    " 4.6 8 m 3 11.3 l 3 11.3 m 1.6 12.6 l 1.6 12.6 m 1.1 15.2 l S ";

// The question mark is filled with a fixed white instead of a placeholder; B still outlines it in
// the contrast colour set at the start.
constexpr const char* kHelp =
    "$fill  $stroke 0 i 0.59 w 4 M 1 j 0 J []0 d "
    " 10 19.5 m 15.25 19.5 19.5 15.25 19.5 10 c 19.5 4.75 15.25 0.5 10 0.5 c"
    " 4.75 0.5 0.5 4.75 0.5 10 c 0.5 15.25 4.75 19.5 10 19.5 c h B "
    "1 1 1 rg "
    " 5.5 13 m 5.5 15.49 7.51 17.5 10 17.5 c 12.49 17.5 14.5 15.49 14.5 13 c"
    " 14.5 10.8 11.5 10.5 11.5 8.5 c 11.5 6.8 l 8.5 6.8 l 8.5 9 l 8.5 11.5 12 11.5 12 13 c"
    " 12 14.1 11.1 15 10 15 c 8.9 15 8 14.1 8 13 c h"
    " 8.5 2.5 3 3 re B ";

// The shaft is painted before the bow, which covers its end: the end corners lie about 4.75 from
// the bow's centre (5.5, 11.5), inside the radius of 5.
constexpr const char* kKey =
    "$fill $stroke 0 i "
    " 9.6 9.1 m 15.9 2.8 l 14.2 1.1 l 13.7 1.6 l 12.64 0.54 l 11.58 1.6 l 12.64 2.66 l"
    " 12.07 3.23 l 11.01 2.17 l 9.95 3.23 l 11.01 4.29 l 7.9 7.4 l h f "
    "0.59 w 4 M 1 j 0 J []0 d "
    " 9.6 9.1 m 15.9 2.8 l 14.2 1.1 l 13.7 1.6 l 12.64 0.54 l 11.58 1.6 l 12.64 2.66 l"
    " 12.07 3.23 l 11.01 2.17 l 9.95 3.23 l 11.01 4.29 l 7.9 7.4 l h S "
    " 5.5 16.5 m 8.26 16.5 10.5 14.26 10.5 11.5 c 10.5 8.74 8.26 6.5 5.5 6.5 c"
    " 2.74 6.5 0.5 8.74 0.5 11.5 c 0.5 14.26 2.74 16.5 5.5 16.5 c h"
    " 4.5 14.3 m 3.51 14.3 2.7 13.49 2.7 12.5 c 2.7 11.51 3.51 10.7 4.5 10.7 c"
    " 5.49 10.7 6.3 11.51 6.3 12.5 c 6.3 13.49 5.49 14.3 4.5 14.3 c h f "
    " 5.5 16.5 m 8.26 16.5 10.5 14.26 10.5 11.5 c 10.5 8.74 8.26 6.5 5.5 6.5 c"
    " 2.74 6.5 0.5 8.74 0.5 11.5 c 0.5 14.26 2.74 16.5 5.5 16.5 c h"
    " 4.5 14.3 m 3.51 14.3 2.7 13.49 2.7 12.5 c 2.7 11.51 3.51 10.7 4.5 10.7 c"
    " 5.49 10.7 6.3 11.51 6.3 12.5 c 6.3 13.49 5.49 14.3 4.5 14.3 c h S "
    "$strokeFill  4.6 13.6 m 5.2 13.6 5.6 13.1 5.6 12.6 c 5.2 12.6 l 5.2 12.9 4.9 13.2 4.6 13.2 c"
    " h f ";

// One outline for the whole sign: both stems are 1.2 wide, 5.5 to 6.7 and 8.3 to 9.5.
constexpr const char* kParagraph =
    "$fill $stroke 0 i 0.59 w 4 M 1 j 0 J []0 d "
    " 4.5 19.5 m 10.5 19.5 l 10.5 18 l 9.5 18 l 9.5 0.5 l 8.3 0.5 l 8.3 18 l 6.7 18 l 6.7 0.5 l"
    " 5.5 0.5 l 5.5 11 l 4.5 11 l 2.3 11 0.5 12.9 0.5 15.25 c 0.5 17.6 2.3 19.5 4.5 19.5 c h B ";

// The letters N and P are paths, not text. The last sub-path is the opening of the P and must run
// against its outline to stay unfilled.
constexpr const char* kNewParagraph =
    "$fill $stroke 0 i 0.58 w 4 M 0 j 0 J []0 d "
    " 6.5 19.5 m 12.5 12 l 0.5 12 l h B "
    "$strokeFill "
    " 0.5 0.5 m 0.5 10 l 2 10 l 4.2 3.2 l 4.2 10 l 5.5 10 l 5.5 0.5 l 4 0.5 l 1.8 7.3 l 1.8 0.5 l h"
    " 7 0.5 m 7 10 l 10 10 l 11.5 10 12.5 9 12.5 7.5 c 12.5 6 11.5 5 10 5 c 8.4 5 l 8.4 0.5 l h"
    " 8.4 6.3 m 10 6.3 l 10.8 6.3 11.1 6.9 11.1 7.5 c 11.1 8.1 10.8 8.7 10 8.7 c 8.4 8.7 l h f ";

// A single closed outline follows both edges of the wire, 0.9 apart, for example 5.45 and 6.35.
// Moving one edge means moving its partner too.
constexpr const char* kPaperclip =
    "$stroke $fill 0 i 0.59 w 4 M 1 j 0 J []0 d "
    " 4.85 5 m 4.85 13.6 l 4.85 14.456 4.156 15.15 3.3 15.15 c 2.444 15.15 1.75 14.456 1.75 13.6 c"
    " 1.75 3 l 1.75 1.73 2.78 0.7 4.05 0.7 c 5.32 0.7 6.35 1.73 6.35 3 c 6.35 13.9 l"
    " 6.35 15.557 5.007 16.9 3.35 16.9 c 1.693 16.9 0.35 15.557 0.35 13.9 c 0.35 5.5 l 1.25 5.5 l"
    " 1.25 13.9 l 1.25 15.06 2.19 16 3.35 16 c 4.51 16 5.45 15.06 5.45 13.9 c 5.45 3 l"
    " 5.45 2.227 4.823 1.6 4.05 1.6 c 3.277 1.6 2.65 2.227 2.65 3 c 2.65 13.6 l"
    " 2.65 13.959 2.941 14.25 3.3 14.25 c 3.659 14.25 3.95 13.959 3.95 13.6 c 3.95 5 l h B ";

constexpr std::uint32_t kForNote = kIconKindNote;
constexpr std::uint32_t kForSound = kIconKindSound;
constexpr std::uint32_t kForAttach = kIconKindAttachment;

// Kinds are not grouped: note icons also follow the attachment ones, so select by kindMask, not by
// position. Width and height must suit the drawing: kMic reaches x = 12.5 and y = 17.5 and has a
// 13 by 18 box.
constexpr std::array kIcons{
    BuiltInIcon{"Note", IDS_NOTEICON_TEXTNOTE, 18, 20, kForNote, 0, kNote},
    BuiltInIcon{"Insert", IDS_NOTEICON_INSERTTEXT, 20, 17, kForNote, 0, kInsert},
    BuiltInIcon{"Comment", IDS_NOTEICON_COMMENT, 20, 18, kForNote, 0, kComment},
    BuiltInIcon{"Check", IDS_NOTEICON_CHECK, 19, 17, kForNote, 0, kCheck},
    BuiltInIcon{"Circle", IDS_NOTEICON_CIRCLE, 20, 20, kForNote, 0, kCircle},
    BuiltInIcon{"Cross", IDS_NOTEICON_CROSS, 20, 20, kForNote, 0, kCross},
    BuiltInIcon{"RightPointer", IDS_NOTEICON_RIGHTPOINTER, 20, 17, kForNote, 0, kRightPointer},
    BuiltInIcon{"RightArrow", IDS_NOTEICON_RIGHTARROW, 20, 14, kForNote, 0, kRightArrow},
    BuiltInIcon{"UpArrow", IDS_NOTEICON_UPARROW, 19, 20, kForNote, 0, kUpArrow},
    BuiltInIcon{"UpLeftArrow", IDS_NOTEICON_UPLEFTARROW, 17, 17, kForNote, 0, kUpLeftArrow},
    BuiltInIcon{"Star", IDS_NOTEICON_STAR, 20, 19, kForNote, 0, kStar},
    BuiltInIcon{"Speaker", IDS_NOTEICON_SOUND, 20, 15, kForSound, 0, kSpeaker},
    BuiltInIcon{"Mic", IDS_NOTEICON_MIC, 13, 18, kForSound, 0, kMic},
    BuiltInIcon{"Ear", IDS_NOTEICON_EAR, 19, 20, kForSound, 0, kEar},
    BuiltInIcon{"PushPin", IDS_NOTEICON_ATTACH, 14, 20, kForAttach, 0, kPushPin},
    BuiltInIcon{"Graph", IDS_NOTEICON_GRAPH, 20, 20, kForAttach, 0, kGraph},
    BuiltInIcon{"Tag", IDS_NOTEICON_TAGS, 20, 16, kForAttach, 0, kTag},
    BuiltInIcon{"Help", IDS_NOTEICON_HELP, 20, 20, kForNote, 0, kHelp},
    BuiltInIcon{"Key", IDS_NOTEICON_KEY, 18, 17, kForNote, 0, kKey},
    BuiltInIcon{"Paragraph", IDS_NOTEICON_PARAGRAPH, 11, 20, kForNote, kIconFontHelv, kParagraph},
    BuiltInIcon{"NewParagraph", IDS_NOTEICON_NEWPARAGRAPH, 13, 20, kForNote, kIconFontHelv,
                kNewParagraph},
    BuiltInIcon{"Paperclip", IDS_NOTEICON_PAPERCLIP, 7, 17, kForAttach, 0, kPaperclip},
};

}  // namespace

// The span refers to the constant table, so it stays valid for the whole run.
std::span<const BuiltInIcon> BuiltInIcons() { return kIcons; }

}  // namespace vidadi
