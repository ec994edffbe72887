// The enumerations of the interpreted rich-text document.
#pragma once

namespace RtfConversionTools {

// Names the choices that describe text formats, fonts, visuals and images in an interpreted
// document, each with a fixed number.
enum class RtfTextAlignment : int { Left = 0, Center = 1, Right = 2, Justify = 3 };
enum class RtfTextDirection : int { LeftToRight = 0, RightToLeft = 1 };
enum class RtfFontKind : int { Nil = 0, Roman = 1, Swiss = 2, Modern = 3, Script = 4, Decor = 5, Tech = 6, Bidi = 7 };
enum class RtfFontPitch : int { Default = 0, Fixed = 1, Variable = 2 };
// The HTML converter picks the class to cast a visual to by this value, so kind and class have to
// agree.
enum class RtfVisualKind : int { Text = 0, Break = 1, SpecialChar = 2, Image = 3 };
enum class RtfBreakKind : int { Line = 0, Page = 1, Paragraph = 2, Section = 3 };
// ParagraphNumberBegin and ParagraphNumberEnd work as a pair: the HTML converter takes text
// between them as the start of a list item.
enum class RtfSpecialCharKind : int {
    Tab = 0,
    ParagraphNumberBegin = 1,
    ParagraphNumberEnd = 2,
    NonBreakingSpace = 3,
    EmDash = 4,
    EnDash = 5,
    EmSpace = 6,
    EnSpace = 7,
    QmSpace = 8,
    Bullet = 9,
    LeftSingleQuote = 10,
    RightSingleQuote = 11,
    LeftDoubleQuote = 12,
    RightDoubleQuote = 13,
    OptionalHyphen = 14,
    NonBreakingHyphen = 15,
};
enum class RtfImageFormat : int { Emf = 0, Png = 1, Jpg = 2, Wmf = 3, Bmp = 4 };

} // namespace RtfConversionTools
