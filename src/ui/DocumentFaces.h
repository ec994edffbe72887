// The faces that the printed documents (receipts, letters) name. Culmus's
// David is named outright: asked for "David", fontconfig lends it for the
// Latin letters only, and the Hebrew and the digits come from another face.
#pragma once

inline constexpr char kDavidFace[] = "David CLM";
