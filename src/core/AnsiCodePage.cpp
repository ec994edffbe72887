/*
 * Converts text between Unicode and the current ANSI code page through iconv, with UTF-8 as the
 * step between. Both directions read one code page shared by the whole program, so a change
 * affects later conversions only.
 */
#include "core/AnsiCodePage.h"

#include <iconv.h>

#include <cerrno>

namespace {

int currentCodePage = 1255; // the program starts in Hebrew unless told otherwise

const char* codePageName() { return currentCodePage == 1255 ? "WINDOWS-1255" : "WINDOWS-1252"; }

std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    // Four bytes for each byte read are ample here: a character of these code pages takes at most
    // three in UTF-8.
    QByteArray out(in.size() * 4 + 16, Qt::Uninitialized);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // A text converts whole or not at all.
    if (rc == size_t(-1) || srcLeft != 0)
        return std::nullopt;
    out.truncate(out.size() - qsizetype(dstLeft));
    return out;
}

} // namespace

int AnsiCodePage() { return currentCodePage; }

// Any number but 1255 selects 1252.
void SetAnsiCodePage(int codePage) { currentCodePage = codePage == 1255 ? 1255 : 1252; }

std::optional<QString> AnsiToUnicode(const QByteArray& bytes)
{
    const auto utf8 = convert("UTF-8", codePageName(), bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

std::optional<QByteArray> UnicodeToAnsi(const QString& text)
{
    return convert(codePageName(), "UTF-8", text.toUtf8());
}
