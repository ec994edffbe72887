/*
 * Turns RTF character set numbers into code page numbers and decodes bytes in a code page into
 * UTF-16. Decode takes one of three routes: the platform's conversion for 0, 42, 1252 and 1255, a
 * cached 256-entry table for the other single-byte pages, and an iconv converter opened for the
 * call for multi-byte pages. A number that the name table lacks is decoded as 1252. Decoding may
 * add a table to tables_, so Decode changes the object.
 */
#include "rtf/RtfCodePage.h"

#include "platform/TextConversion.h"

#include <cerrno>
#include <iconv.h>

namespace RtfConversionTools {

// Some results have no row in kIconvNames: 84 gives 10004, which Decode then reads as 1252. The
// default 0 sends the bytes through the system's ANSI conversion instead.
int CodePageOfCharset(int charSet)
{
    switch (charSet) {
    case 0:
        return 1252;
    case 2:
        return 42;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

namespace {

struct IconvName {
    int codePage;
    const char* name;
    bool singleByte;
};

// Code pages without a converter here (a few Macintosh scripts) fall back to 1252.
constexpr IconvName kIconvNames[] = {
    {437, "CP437", true},
    {850, "CP850", true},
    {874, "CP874", true},
    {1250, "CP1250", true},
    {1251, "CP1251", true},
    {1252, "CP1252", true},
    {1253, "CP1253", true},
    {1254, "CP1254", true},
    {1255, "CP1255", true},
    {1256, "CP1256", true},
    {1257, "CP1257", true},
    {1258, "CP1258", true},
    {10000, "MACINTOSH", true},
    {10007, "MAC-CYRILLIC", true},
    {10029, "MAC-CENTRALEUROPE", true},
    {932, "CP932", false},
    {936, "CP936", false},
    {949, "CP949", false},
    {950, "CP950", false},
    {1361, "JOHAB", false},
    {10001, "SHIFT_JIS", false},
    {10002, "BIG5", false},
    {10003, "EUC-KR", false},
    {10008, "GB2312", false},
};

const IconvName& iconvNameOf(int codePage)
{
    for (const auto& entry : kIconvNames) {
        if (entry.codePage == codePage)
            return entry;
    }
    // Static because the function returns a reference, which has to stay valid after the return.
    static const IconvName fallback {1252, "CP1252", true};
    return fallback;
}

// Converts the bytes to UTF-16LE; an undecodable byte becomes U+FFFD and
// conversion goes on after it. Some converters hold back a letter to compose it
// with what follows, so the state is flushed at the end and before a skip.
QString convert(iconv_t cd, const QByteArray& bytes)
{
    QString result;
    std::array<char16_t, 256> buffer;
    auto flushInto = [&](char** inPtr, size_t* inLeft) {
        char* outPtr = reinterpret_cast<char*>(buffer.data());
        size_t outLeft = sizeof(buffer);
        const size_t rc = iconv(cd, inPtr, inLeft, &outPtr, &outLeft);
        // Copied at once, since the append below may allocate memory and change errno.
        const int error = errno;
        // outLeft counts bytes, not characters: with 508 of the 512 bytes left, 4 bytes were
        // written, which are 2 UTF-16 units.
        result.append(
            reinterpret_cast<const QChar*>(buffer.data()), qsizetype((sizeof(buffer) - outLeft) / sizeof(char16_t)));
        return rc == size_t(-1) ? error : 0;
    };
    // iconv wants a pointer to non-const input, so it gets a copy of its own.
    QByteArray in = bytes;
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    while (inLeft) {
        const int error = flushInto(&inPtr, &inLeft);
        // E2BIG means that the buffer is full. iconv has already moved inPtr and inLeft past what
        // it converted, so the next round carries on from there.
        if (error == 0 || error == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a lead byte without its trail byte.
        flushInto(nullptr, nullptr);
        result.append(QChar(0xFFFD));
        // Skipping one byte guarantees that the loop ends; the byte after it is then tried as the
        // start of a character.
        ++inPtr;
        --inLeft;
    }
    flushInto(nullptr, nullptr);
    return result;
}

} // namespace

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

QString CodePageDecoder::Decode(int codePage, const QByteArray& bytes)
{
    // The program's own code pages go through the platform's conversion; code
    // page 0 is the system's "ANSI" one, which the platform knows.
    if (codePage == 0)
        return FromAnsi(bytes);
    if (codePage == 1252 || codePage == 42)
        return FromCodePage(bytes, CodePage::Windows1252);
    if (codePage == 1255)
        return FromCodePage(bytes, CodePage::Windows1255);
    const IconvName& name = iconvNameOf(codePage);
    if (!name.singleByte)
        return decodeMultiByte(name.name, bytes);
    // Uses the code page of the row found, not the argument, so all pages that fall back share the
    // one table for 1252.
    const ByteTable* table = tableFor(name.codePage);
    QString result(bytes.size(), Qt::Uninitialized);
    QChar* out = result.data();
    // char may be signed: without the cast to uchar, byte 0xE9 would index the table at -23.
    for (char byte : bytes)
        *out++ = QChar((*table)[uchar(byte)]);
    return result;
}

const CodePageDecoder::ByteTable* CodePageDecoder::tableFor(int codePage)
{
    // The lookup inserts an empty pointer for a new code page, which is filled just below; later
    // calls find the table ready.
    auto& table = tables_[codePage];
    if (!table)
        table = std::make_unique<ByteTable>(SingleByteCodePage(iconvNameOf(codePage).name));
    return table.get();
}

QString CodePageDecoder::decodeMultiByte(const char* iconvName, const QByteArray& bytes)
{
    // Naming the byte order keeps iconv from writing a byte order mark at the start of the text.
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    // Decode sends 1252 to the platform's conversion, so this call cannot come back here and
    // recurse.
    if (cd == iconv_t(-1))
        return Decode(1252, bytes);
    QString result = convert(cd, bytes);
    // No converter state outlives the call: a two-byte character split over two calls is not
    // joined, so the caller has to pass it whole.
    iconv_close(cd);
    return result;
}

} // namespace RtfConversionTools
