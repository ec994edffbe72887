// The pictures of the rich-text format bar's buttons, drawn by the program
// on magenta, the see-through colour of picture buttons.
#pragma once

#include <QImage>

enum class RichTextTool {
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    Bold,
    Italic,
    Underline,
    StrikeOut,
    AlignLeft,
    AlignCenter,
    AlignRight,
    RightToLeft,
    LeftToRight,
    Bullets,
    TextColour,
    BackColour,
};

QImage RichTextToolPicture(RichTextTool tool, int size = 16);
