// The texts of an e-mail's header fields: RFC 2047 encoded words in UTF-8 and
// mailboxes with their display names, and the check that keeps an address
// from adding lines or recipients of its own to a message.
#pragma once

#include <QByteArray>
#include <QString>

// "=?UTF-8?Q?" + the UTF-8 bytes (0x21-0x7E as they are except "=", "?" and
// "_", the space as "_", every other byte "=XX") + "?=". A null text gives a
// null result; an empty one the empty word "=?UTF-8?Q??=".
QByteArray EncodeHeaderWordA(const QString& text);
QString EncodeHeaderWordW(const QString& text);

// The text as encoded words of at most 75 characters each, joined by a folded
// line break (CR LF and a space), never splitting a character: a header of
// any length stays within the line limit. A short text gives one word.
QByteArray EncodeHeaderWords(const QString& text);

// The mailbox: the display name, a space and the address in angle brackets.
// A name of plain ASCII stands as it is, or in double quotes (its quotes and
// backslashes escaped) when it holds more than atoms and single blanks; any
// other name, and one holding "=?", becomes one encoded word (longer than
// 75 characters when it must: every reader then gives back the name exactly),
// never quoted. Without a name (null, empty or blank) the address alone. A
// null address gives a null result.
QString FormatMailAddress(const QString& address, const QString& displayName);

// An address that can stand in a header and in RCPT TO: one "@" with text on
// both sides, and no blank, control character, "<", ">", "," or quote.
bool IsUsableMailAddress(const QString& address);
