/*
 * Packs the objects of a hall into one byte string and unpacks them again. Writing passes over the
 * objects twice: the first pass adds up the exact size and collects the outer edges, the second
 * puts the fields into a buffer of that size. Reading checks the header against the data, then
 * takes objects one by one until the count is reached or the data runs out. The writer and the
 * reader each keep a running offset, so both must go through the fields in the same order and
 * widths.
 */
#include "seating/HallBlob.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype kHeaderSize = 12;
// Fixed fields of an object: 32 bytes, and 4 more counted in the total length.
constexpr qsizetype kFixedSize = 32;
// An object whose only text is a name of 2 letters fills 32 + 4 = 36 bytes but adds 40 to the
// total length.
constexpr qsizetype kCountedSize = kFixedSize + 4;

qsizetype textUnits(const std::optional<QString>& text) { return text ? text->size() : 0; }

// Fills a zeroed buffer of a size fixed at construction. Putting a value neither grows the buffer
// nor checks its end, so the size must cover everything put.
class BlobWriter {
public:
    explicit BlobWriter(qsizetype size) : bytes_(size, '\0') { }

    template <class T> void put(T value)
    {
        qToLittleEndian(value, bytes_.data() + at_);
        at_ += sizeof(T);
    }
    // Writes the number of UTF-16 units, then the units. A missing text and an empty one both
    // become a bare 0, so the reader gives both back as missing.
    void putText(const std::optional<QString>& text)
    {
        const qsizetype units = textUnits(text);
        put<std::uint32_t>(std::uint32_t(units));
        if (units > 0)
            qToLittleEndian<char16_t>(text->utf16(), units, bytes_.data() + at_);
        at_ += 2 * units;
    }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

class BlobReader {
public:
    explicit BlobReader(QByteArrayView bytes, qsizetype at) : bytes_(bytes), at_(at) { }

    // False, moving nothing, when the data ends before the value does.
    template <class T> bool get(T& value)
    {
        if (remaining() < qsizetype(sizeof(T)))
            return false;
        value = qFromLittleEndian<T>(bytes_.data() + at_);
        at_ += sizeof(T);
        return true;
    }
    bool getText(std::optional<QString>& text)
    {
        std::uint32_t units = 0;
        // Doubled in 64 bits, since in 32 bits a damaged count of 0x80000000 would wrap to 0 and
        // pass as fitting.
        if (!get(units) || std::uint64_t(units) * 2 > std::uint64_t(remaining()))
            return false;
        if (units > 0) {
            QString read(qsizetype(units), Qt::Uninitialized);
            qFromLittleEndian<char16_t>(bytes_.data() + at_, units, read.data());
            text = std::move(read);
        }
        at_ += 2 * qsizetype(units);
        return true;
    }
    qsizetype remaining() const { return bytes_.size() - at_; }

private:
    QByteArrayView bytes_;
    qsizetype at_;
};

// The order must match the puts in writeBlob. The chain stops at the first value that is cut off,
// leaving the object partly filled, so the caller must drop it on false.
bool readObject(BlobReader& in, SeatMapObject& o)
{
    return in.get(o.x) && in.get(o.y) && in.get(o.width) && in.get(o.height) && in.get(o.kind) && in.get(o.memberId)
        && in.getText(o.name) && in.getText(o.firstName) && in.get(o.block) && in.get(o.seatNumber);
}

std::int32_t clampToInt32(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

template <class Deref, class List> QByteArray writeBlob(const List& objects, HallBounds* bounds, Deref deref)
{
    qsizetype total = kHeaderSize;
    HallBounds edges;
    bool first = true;
    for (const auto& item : objects) {
        const SeatMapObject& o = deref(item);
        total += kCountedSize + 2 * (textUnits(o.name) + textUnits(o.firstName));
        // The first object sets the edges outright, as the initial 0 would otherwise win: lefts of
        // 50 and 80 must give 50.
        edges.left = first ? o.x : std::min(edges.left, o.x);
        edges.top = first ? o.y : std::min(edges.top, o.y);
        edges.right = first ? clampToInt32(o.right()) : std::max(edges.right, clampToInt32(o.right()));
        edges.bottom = first ? clampToInt32(o.bottom()) : std::max(edges.bottom, clampToInt32(o.bottom()));
        first = false;
    }
    if (bounds)
        *bounds = edges;

    BlobWriter out(total);
    out.put<std::uint32_t>(std::uint32_t(objects.size()));
    out.put<std::uint32_t>(std::uint32_t(total));
    out.put<std::uint32_t>(0);
    for (const auto& item : objects) {
        const SeatMapObject& o = deref(item);
        out.put(o.x);
        out.put(o.y);
        out.put(o.width);
        out.put(o.height);
        out.put(o.kind);
        out.put(o.memberId);
        out.putText(o.name);
        out.putText(o.firstName);
        out.put(o.block);
        out.put(o.seatNumber);
    }
    return out.take(); // the 4 bytes per object at the end stay zero
}

} // namespace

QByteArray WriteHallBlob(const std::vector<std::unique_ptr<SeatMapObject>>& objects, HallBounds* bounds)
{
    return writeBlob(objects, bounds, [](const auto& p) -> const SeatMapObject& { return *p; });
}

QByteArray WriteHallBlob(const std::vector<SeatMapObject>& objects, HallBounds* bounds)
{
    return writeBlob(objects, bounds, [](const auto& o) -> const SeatMapObject& { return o; });
}

std::optional<std::vector<SeatMapObject>> ReadHallBlob(QByteArrayView blob)
{
    if (blob.size() < kHeaderSize)
        return std::nullopt;
    BlobReader header(blob, 0);
    std::uint32_t count = 0;
    std::uint32_t length = 0;
    // Neither read can fail, as the size check above guarantees the 12 header bytes.
    header.get(count);
    header.get(length);
    if (qsizetype(length) != blob.size())
        return std::nullopt;

    // Starts behind the whole header, so the reserved third number is passed over unread.
    BlobReader in(blob, kHeaderSize);
    std::vector<SeatMapObject> objects;
    // A damaged count must not reserve more than the data could hold.
    objects.reserve(std::min<qsizetype>(count, in.remaining() / kFixedSize));
    for (std::uint32_t i = 0; i < count; ++i) {
        SeatMapObject object;
        if (!readObject(in, object))
            break;
        objects.push_back(object.copy());
    }
    return objects;
}
