/*
 * Turns the bytes of a metafile into a picture in three stages. The bytes are first walked record
 * by record and given a header that matches them, then a library plays them into SVG, and Qt draws
 * that SVG onto a transparent image. A failing stage yields an empty array or a null image, which
 * the next stage passes on, so a caller tests one result. The header step has to come before
 * either library sees the bytes. Nothing is kept between calls.
 */
#include "rtf/RtfMetafile.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace RtfConversionTools {

namespace {

// Dots per pixel of 1/96 inch, so that a picture prints as sharp as 300 dpi.
constexpr double kPrintOversampling = 300.0 / 96.0;
// Bounds on what one picture may cost, whatever size the text claims.
constexpr int kMaxSide = 4096;
// At four bytes a pixel this is 32 MiB. A square picture meets this bound before the side bound,
// as 4096 x 4096 would be twice as many pixels.
constexpr qint64 kMaxPixels = 8 * 1024 * 1024;
constexpr qsizetype kMaxBytes = 32 * 1024 * 1024;

// Both readers take any offset, aligned or not; the caller has already made sure that the bytes
// reach that far.
quint16 word16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 word32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// The libraries trust the sizes that a metafile states: libwmf allocates the
// longest record the header names, and both walk records by their own length.
// A metafile is handed on only when its records stay inside the bytes and
// close with the end record, and with the header's totals made those of the
// records, so that no stated size can claim more than the bytes hold.
QByteArray wmfWithTrueHeader(const QByteArray& bytes)
{
    constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
    constexpr int kHeaderWords = 9;
    qsizetype header = 0;
    // The placeable prefix of 22 bytes is optional; every later offset counts from the header
    // behind it.
    if (bytes.size() >= 22 && word32(bytes, 0) == kPlaceableKey)
        header = 22;
    if (bytes.size() - header < kHeaderWords * 2 || word16(bytes, header + 2) != kHeaderWords)
        return {};
    qint64 longest = 0;
    for (qsizetype at = header + kHeaderWords * 2; bytes.size() - at >= 6;) {
        const qint64 words = word32(bytes, at);
        // A record counts its length in 16-bit words and needs three: two for the length, one for
        // the function. A length of zero would also keep the walk from moving on.
        if (words < 3 || words * 2 > bytes.size() - at)
            return {};
        longest = std::max(longest, words);
        const bool end = word16(bytes, at + 4) == 0;
        at += words * 2;
        if (end) {
            QByteArray sound = bytes.left(at);
            // The total is in words and leaves out the placeable prefix. An 18-byte header with a
            // lone end record of 3 words ends at 24, or at 46 behind a prefix, and gives 12 either
            // way.
            qToLittleEndian<quint32>(quint32((at - header) / 2), sound.data() + header + 6);
            qToLittleEndian<quint32>(quint32(longest), sound.data() + header + 12);
            return sound;
        }
    }
    return {};
}

// Does for EMF what the function above does for WMF. The header is itself the first record here,
// so the walk starts at 0 and counts it.
QByteArray emfWithTrueHeader(const QByteArray& bytes)
{
    constexpr quint32 kHeaderRecord = 1;
    constexpr quint32 kEndRecord = 14;
    constexpr quint32 kSignature = 0x464D4520; // " EMF"
    constexpr qsizetype kHeaderSize = 88;
    if (bytes.size() < kHeaderSize || word32(bytes, 0) != kHeaderRecord || word32(bytes, 40) != kSignature
        || word32(bytes, 4) < kHeaderSize)
        return {};
    quint32 records = 0;
    for (qsizetype at = 0; bytes.size() - at >= 8;) {
        const quint32 type = word32(bytes, at);
        const quint32 length = word32(bytes, at + 4);
        // Type and length take 8 bytes, and EMF records are padded to multiples of four. The
        // comparison is made in 64 bits, so a huge length cannot wrap.
        if (length < 8 || length % 4 != 0 || length > quint64(bytes.size() - at))
            return {};
        at += length;
        ++records;
        if (type == kEndRecord) {
            QByteArray sound = bytes.left(at);
            qToLittleEndian<quint32>(quint32(at), sound.data() + 48);
            qToLittleEndian<quint32>(records, sound.data() + 52);
            // The description is UTF-16, hence two bytes a character, and must end within the
            // header record. With offset 100, length 20 and a header of 108 bytes it would end at
            // 140, so both fields are zeroed and the drawing goes on without it.
            const quint64 descriptionEnd = quint64(word32(bytes, 64)) + 2 * quint64(word32(bytes, 60));
            if (descriptionEnd > word32(bytes, 4)) {
                qToLittleEndian<quint32>(0, sound.data() + 60);
                qToLittleEndian<quint32>(0, sound.data() + 64);
            }
            return sound;
        }
    }
    return {};
}

// One libwmf session; its destruction frees whatever the library allocated.
class WmfSession {
public:
    WmfSession()
    {
        wmfAPI_Options options {};
        options.function = wmf_svg_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        // A session that could not be made is marked by a null pointer, which svgOf and the
        // destructor both test.
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None)
            api_ = nullptr;
    }
    ~WmfSession()
    {
        if (api_)
            wmf_api_destroy(api_);
    }
    // Two copies would destroy the same library handle.
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    // Takes its own copy of the bytes because the library wants a writable buffer, which must stay
    // in place until the memory source is closed.
    QByteArray svgOf(QByteArray bytes)
    {
        if (!api_)
            return {};
        auto* data = reinterpret_cast<unsigned char*>(bytes.data());
        wmfD_Rect box {};
        // The scan has to come before playing: it finds the bounding box that the device and
        // wmf_play are given.
        if (wmf_mem_open(api_, data, long(bytes.size())) != wmf_E_None || wmf_scan(api_, 0, &box) != wmf_E_None)
            return {};
        wmf_svg_t* device = WMF_SVG_GetData(api_);
        // With no file given, the stream gathers its output in memory, and destroying it hands
        // over the text.
        device->out = wmf_stream_create(api_, nullptr);
        device->Description = nullptr;
        device->bbox = box;
        unsigned int width = 0;
        unsigned int height = 0;
        wmf_display_size(api_, &width, &height, 96, 96);
        device->width = qMax(1u, width);
        device->height = qMax(1u, height);
        device->flags |= WMF_SVG_INLINE_IMAGES; // logos are often bitmaps inside the metafile
        const bool played = wmf_play(api_, 0, &box) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        // Done even when playing failed, so that the stream is closed on both paths; the result is
        // then dropped.
        wmf_stream_destroy(api_, device->out, &text, &length);
        device->out = nullptr;
        // The text stays the session's: destroying the session frees it.
        QByteArray svg = played && text ? QByteArray(text, qsizetype(length)) : QByteArray();
        wmf_mem_close(api_);
        return svg;
    }

private:
    wmfAPI* api_ = nullptr;
};

// Scales both sides by one factor, never above 1, so the proportions hold. At 3.125 dots, 1000 x
// 1000 becomes 3125 x 3125, over the pixel bound, and shrinks to 2896 x 2896. Both sides must be
// above zero, since they are divisors; a very thin picture keeps at least one pixel.
QSize pixelsFor(const QSizeF& size, double dotsPerPixel)
{
    double width = size.width() * dotsPerPixel;
    double height = size.height() * dotsPerPixel;
    const double fit = std::min({1.0, kMaxSide / width, kMaxSide / height,
                                 std::sqrt(double(kMaxPixels) / (width * height))});
    width *= fit;
    height *= fit;
    return QSize(qMax(1, qRound(width)), qMax(1, qRound(height)));
}

} // namespace

QByteArray RtfMetafile::SvgOfWmf(const QByteArray& bytes)
{
    const QByteArray sound = bytes.size() <= kMaxBytes ? wmfWithTrueHeader(bytes) : QByteArray();
    return sound.isEmpty() ? QByteArray() : WmfSession().svgOf(sound);
}

QByteArray RtfMetafile::SvgOfEmf(const QByteArray& bytes)
{
    QByteArray input = bytes.size() <= kMaxBytes ? emfWithTrueHeader(bytes) : QByteArray();
    if (input.isEmpty())
        return {};
    generatorOptions options {};
    options.svgDelimiter = true;
    options.emfplus = true;
    char* text = nullptr;
    size_t length = 0;
    const int converted = emf2svg(input.data(), size_t(input.size()), &text, &length, &options);
    QByteArray svg = converted && text ? QByteArray(text, qsizetype(length)) : QByteArray();
    // The library allocates the text with malloc, so it is freed here, after the copy, whether or
    // not the conversion worked.
    std::free(text);
    return svg;
}

QImage RtfMetafile::Render(RtfImageFormat format, const QByteArray& bytes, const QSizeF& size)
{
    // Written as a negated test so that a NaN side is refused too.
    if (!(size.width() > 0 && size.height() > 0))
        return {};
    QByteArray svg;
    if (format == RtfImageFormat::Wmf)
        svg = SvgOfWmf(bytes);
    else if (format == RtfImageFormat::Emf)
        svg = SvgOfEmf(bytes);
    // Also reached by formats other than the two metafile kinds, for which no SVG was made.
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer;
    if (!renderer.load(svg) || !renderer.isValid())
        return {};
    QImage image(pixelsFor(size, kPrintOversampling), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

QImage RtfMetafile::EmptyFrame(const QSizeF& size)
{
    if (!(size.width() > 0 && size.height() > 0))
        return {};
    QImage image(pixelsFor(size, 1.0), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::gray, 1));
    // A pen one pixel wide is centred on its line, so the half-pixel inset puts it on whole
    // pixels: in a width of 100 it covers columns 0 and 99.
    painter.drawRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1));
    return image;
}

} // namespace RtfConversionTools
