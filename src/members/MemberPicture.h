// A member's picture is always a 105 x 151 bitmap: a chosen picture is scaled
// to fit it whole, centred on white.
#pragma once

#include <QImage>
#include <QSize>

namespace MemberPicture {
inline constexpr int Width = 105;
inline constexpr int Height = 151;
} // namespace MemberPicture

// The size the picture is drawn at inside the frame, keeping its proportions.
QSize MemberPictureDrawSize(int width, int height);
// The picture drawn into a new white 105 x 151 bitmap.
QImage FitMemberPicture(const QImage& picture);
// What the frame shows for a member without a picture: a grey outline of a
// head and shoulders on white (white is left out when it is drawn).
QImage MemberPlaceholderPicture();
