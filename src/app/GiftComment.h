// The comment a new gift starts with: what the user typed on the settings'
// general page, or else the language's "GIFT" text.
#pragma once

#include <QString>

// The gift comment to use with the loaded language. A stored comment that is
// empty, or is the "GIFT" text of any language file of the Languages folder,
// was never typed by the user and follows the language; any other is kept.
QString GiftCommentForLanguage(const QString& stored);
