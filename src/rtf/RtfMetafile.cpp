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
constexpr qint64 kMaxPixels = 8 * 1024 * 1024;
constexpr qsizetype kMaxBytes = 32 * 1024 * 1024;

quint16 word16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 word32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// The libraries trust the record sizes they read; a chain of records that
// stays inside the bytes and closes with its end record keeps them from
// reading past the data or circling on a record of no length.
bool wmfRecordsHold(const QByteArray& bytes)
{
    constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
    qsizetype at = 0;
    if (bytes.size() >= 22 && word32(bytes, 0) == kPlaceableKey)
        at = 22;
    if (bytes.size() - at < 18)
        return false;
    const quint16 headerWords = word16(bytes, at + 2);
    if (headerWords != 9)
        return false;
    at += 18;
    while (bytes.size() - at >= 6) {
        const qint64 length = qint64(word32(bytes, at)) * 2;
        if (length < 6 || length > bytes.size() - at)
            return false;
        if (word16(bytes, at + 4) == 0)
            return true;
        at += length;
    }
    return false;
}

bool emfRecordsHold(const QByteArray& bytes)
{
    constexpr quint32 kHeaderRecord = 1;
    constexpr quint32 kEndRecord = 14;
    constexpr quint32 kSignature = 0x464D4520; // " EMF"
    if (bytes.size() < 88 || word32(bytes, 0) != kHeaderRecord || word32(bytes, 40) != kSignature)
        return false;
    qsizetype at = 0;
    while (bytes.size() - at >= 8) {
        const quint32 type = word32(bytes, at);
        const quint32 length = word32(bytes, at + 4);
        if (length < 8 || length % 4 != 0 || length > quint64(bytes.size() - at))
            return false;
        if (type == kEndRecord)
            return true;
        at += length;
    }
    return false;
}

// One libwmf session; its destruction frees whatever the library allocated.
class WmfSession {
public:
    WmfSession()
    {
        wmfAPI_Options options {};
        options.function = wmf_svg_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None)
            api_ = nullptr;
    }
    ~WmfSession()
    {
        if (api_)
            wmf_api_destroy(api_);
    }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    QByteArray svgOf(QByteArray bytes)
    {
        if (!api_)
            return {};
        auto* data = reinterpret_cast<unsigned char*>(bytes.data());
        wmfD_Rect box {};
        if (wmf_mem_open(api_, data, long(bytes.size())) != wmf_E_None || wmf_scan(api_, 0, &box) != wmf_E_None)
            return {};
        wmf_svg_t* device = WMF_SVG_GetData(api_);
        device->out = wmf_stream_create(api_, nullptr);
        device->Description = nullptr;
        device->bbox = box;
        unsigned int width = 0;
        unsigned int height = 0;
        wmf_display_size(api_, &width, &height, 96, 96);
        device->width = qMax(1u, width);
        device->height = qMax(1u, height);
        const bool played = wmf_play(api_, 0, &box) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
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
    if (bytes.size() > kMaxBytes || !wmfRecordsHold(bytes))
        return {};
    return WmfSession().svgOf(bytes);
}

QByteArray RtfMetafile::SvgOfEmf(const QByteArray& bytes)
{
    if (bytes.size() > kMaxBytes || !emfRecordsHold(bytes))
        return {};
    generatorOptions options {};
    options.svgDelimiter = true;
    options.emfplus = true;
    QByteArray input = bytes;
    char* text = nullptr;
    size_t length = 0;
    const int converted = emf2svg(input.data(), size_t(input.size()), &text, &length, &options);
    QByteArray svg = converted && text ? QByteArray(text, qsizetype(length)) : QByteArray();
    std::free(text);
    return svg;
}

QImage RtfMetafile::Render(RtfImageFormat format, const QByteArray& bytes, const QSizeF& size)
{
    if (!(size.width() > 0 && size.height() > 0))
        return {};
    QByteArray svg;
    if (format == RtfImageFormat::Wmf)
        svg = SvgOfWmf(bytes);
    else if (format == RtfImageFormat::Emf)
        svg = SvgOfEmf(bytes);
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer;
    if (!renderer.load(svg) || !renderer.isValid())
        return {};
    QImage image(pixelsFor(size, kPrintOversampling), QImage::Format_ARGB32_Premultiplied);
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
    painter.drawRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1));
    return image;
}

} // namespace RtfConversionTools
