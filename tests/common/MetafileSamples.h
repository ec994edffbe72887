// Windows metafiles assembled record by record, as rich text carries them
// (a WMF without its placeable header, an EMF whole): a red left half and a
// blue right half of a 1000 x 500 drawing, so a test sees both the picture and
// which way round it was drawn.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtEndian>
#include <initializer_list>
#include <vector>

namespace metafile_samples {

class Bytes {
public:
    Bytes& u16(int value)
    {
        char word[2];
        qToLittleEndian<quint16>(quint16(value), word);
        bytes_.append(word, 2);
        return *this;
    }
    Bytes& u32(quint32 value)
    {
        char word[4];
        qToLittleEndian<quint32>(value, word);
        bytes_.append(word, 4);
        return *this;
    }
    Bytes& append(const QByteArray& more)
    {
        bytes_.append(more);
        return *this;
    }
    QByteArray& data() { return bytes_; }

private:
    QByteArray bytes_;
};

constexpr quint32 kRed = 0x0000FF; // COLORREF: red in the low byte
constexpr quint32 kBlue = 0xFF0000;

// One WMF record: its size in 16-bit words, its function, its parameters.
inline QByteArray wmfRecord(int function, std::initializer_list<int> parameters)
{
    Bytes record;
    record.u32(quint32(3 + parameters.size())).u16(function);
    for (int p : parameters)
        record.u16(p);
    return record.data();
}

inline QByteArray wmfTwoHalves()
{
    enum { SetMapMode = 0x0103, SetWindowOrg = 0x020B, SetWindowExt = 0x020C, CreatePen = 0x02FA,
           CreateBrush = 0x02FC, SelectObject = 0x012D, DeleteObject = 0x01F0, Rectangle = 0x041B, End = 0 };
    constexpr int kAnisotropic = 8;
    constexpr int kNullPen = 5;
    auto brush = [](quint32 color) {
        return wmfRecord(CreateBrush, {0, int(color & 0xFFFF), int(color >> 16), 0});
    };
    QByteArray records;
    records += wmfRecord(SetMapMode, {kAnisotropic});
    records += wmfRecord(SetWindowOrg, {0, 0});
    records += wmfRecord(SetWindowExt, {500, 1000}); // y, then x
    records += wmfRecord(CreatePen, {kNullPen, 0, 0, 0, 0});
    records += wmfRecord(SelectObject, {0});
    records += brush(kRed);
    records += wmfRecord(SelectObject, {1});
    records += wmfRecord(Rectangle, {500, 500, 0, 0}); // bottom, right, top, left
    records += wmfRecord(DeleteObject, {1});
    records += brush(kBlue);
    records += wmfRecord(SelectObject, {1});
    records += wmfRecord(Rectangle, {500, 1000, 0, 500});
    records += wmfRecord(End, {});
    Bytes file;
    constexpr int kHeaderWords = 9;
    file.u16(1).u16(kHeaderWords).u16(0x0300);
    file.u32(quint32(kHeaderWords + records.size() / 2)).u16(2).u32(8).u16(0); // objects, longest record
    file.append(records);
    return file.data();
}

// One EMF record: its type, its size in bytes, its 32-bit parameters.
inline QByteArray emfRecord(quint32 type, std::initializer_list<quint32> parameters)
{
    Bytes record;
    record.u32(type).u32(quint32(8 + 4 * parameters.size()));
    for (quint32 p : parameters)
        record.u32(p);
    return record.data();
}

inline QByteArray emfTwoHalves()
{
    enum : quint32 { Header = 1, End = 14, CreateBrush = 39, SelectObject = 37, DeleteObject = 40, Rectangle = 43 };
    constexpr quint32 kNullPen = 0x80000008; // a stock object
    QByteArray records;
    records += emfRecord(SelectObject, {kNullPen});
    records += emfRecord(CreateBrush, {1, 0, kRed, 0});
    records += emfRecord(SelectObject, {1});
    records += emfRecord(Rectangle, {0, 0, 500, 500});
    records += emfRecord(SelectObject, {0x80000000}); // the white stock brush
    records += emfRecord(DeleteObject, {1});
    records += emfRecord(CreateBrush, {1, 0, kBlue, 0});
    records += emfRecord(SelectObject, {1});
    records += emfRecord(Rectangle, {500, 0, 1000, 500});
    records += emfRecord(End, {0, 16, 20});
    constexpr int kHeaderSize = 88;
    const int recordCount = 1 + 10;
    Bytes header;
    header.u32(Header).u32(kHeaderSize);
    header.u32(0).u32(0).u32(999).u32(499); // bounds, in device pixels
    header.u32(0).u32(0).u32(26458).u32(13229); // frame, in 1/100 mm at 96 dpi
    header.u32(0x464D4520).u32(0x10000);
    header.u32(quint32(kHeaderSize + records.size())).u32(recordCount);
    header.u16(2).u16(0);
    header.u32(0).u32(0).u32(0); // no description, no palette
    header.u32(1024).u32(768); // the reference device in pixels
    header.u32(271).u32(203); // and in millimetres
    return header.append(records).data();
}

// A picture group of rich text holding `bytes` as hexadecimal digits.
inline QString pictureGroup(const char* kind, const QByteArray& bytes, const char* sizes)
{
    return QStringLiteral("{\\pict\\%1%2\n%3}")
        .arg(QLatin1String(kind), QLatin1String(sizes), QString::fromLatin1(bytes.toHex()));
}

// Rich text holding the WMF at 1 x 0.5 inch, the EMF at 1.5 x 0.75 inch and
// a WMF without its end at 1 x 1 inch, each in its own paragraph, the first
// two apart.
inline QString richTextWithPictures()
{
    QByteArray broken = wmfTwoHalves();
    broken.chop(6);
    return QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\viewkind4\pard\f0 %1\par between\par %2\par %3\par})")
        .arg(pictureGroup("wmetafile8", wmfTwoHalves(), R"(\picw2646\pich1323\picwgoal1440\pichgoal720)"),
             pictureGroup("emfblip", emfTwoHalves(),
                          R"(\picw26458\pich13229\picwgoal2880\pichgoal1440\picscalex75\picscaley75)"),
             pictureGroup("wmetafile8", broken, R"(\picwgoal1440\pichgoal1440)"));
}

// The bounds of each band of rows of a screen that holds the samples' red or
// blue, top to bottom: one band for each picture in its own paragraph.
inline std::vector<QRect> drawnBands(const QImage& screen)
{
    std::vector<QRect> bands;
    QRect band;
    for (int y = 0; y < screen.height(); ++y) {
        QRect row;
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            if (pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 0, 255))
                row |= QRect(x, y, 1, 1);
        }
        if (!row.isNull()) {
            band |= row;
        } else if (!band.isNull()) {
            bands.push_back(band);
            band = QRect();
        }
    }
    if (!band.isNull())
        bands.push_back(band);
    return bands;
}

} // namespace metafile_samples
