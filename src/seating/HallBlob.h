// The stored form of a hall (the `hall` column of `seats_mapping`):
// a 12-byte header (object count, total length, a reserved 0), then the
// objects one after another, all integers little-endian, texts UTF-16LE
// without a terminator. The total length counts 4 bytes per object more
// than the objects fill; those bytes stand at the end as zeros.
#pragma once

#include "seating/SeatMapObject.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The smallest left and top and the largest right and bottom edge of a
// hall's objects; all 0 for an empty hall.
struct HallBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const HallBounds&, const HallBounds&) = default;
};

QByteArray WriteHallBlob(const std::vector<std::unique_ptr<SeatMapObject>>& objects, HallBounds* bounds = nullptr);
QByteArray WriteHallBlob(const std::vector<SeatMapObject>& objects, HallBounds* bounds = nullptr);

// The objects of a blob, or nothing when the blob is shorter than its
// header or its length field disagrees with its size. Reading stops at the
// first object that the data cuts off (or that the count announces past
// its end); the whole objects before it are kept.
std::optional<std::vector<SeatMapObject>> ReadHallBlob(QByteArrayView blob);
