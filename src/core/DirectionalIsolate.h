// Left-to-right fragments (paths, file names, addresses) composed into a text
// that reads right to left. Without an isolate the bidirectional algorithm
// lets the fragment's neutral characters join the Hebrew around it, so a path
// shows with its leading slash at the wrong end.
#pragma once

#include <QString>

// The fragment between LEFT-TO-RIGHT ISOLATE (U+2066) and POP DIRECTIONAL
// ISOLATE (U+2069) when the interface reads right to left; as it stands
// otherwise, so left-to-right texts keep their plain characters.
QString IsolateLeftToRight(const QString& fragment);
QString IsolateLeftToRight(const QString& fragment, bool rightToLeft);
