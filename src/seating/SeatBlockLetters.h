// The letters that name a hall's blocks: block b (1-26) shows the b-th
// letter of the set in use; block 0 is numbered without a letter.
#pragma once

#include <QString>

#include <cstdint>

// 52 symbols: A to Z, then the 22 Hebrew letters alef to tav without final
// forms followed by "*#$@".
extern const QString SeatBlockLetters;

enum class SeatLetterSet { Latin, Hebrew };

// The letter of a block; empty for block 0 and for any block past the 26 in
// use (only a damaged hall has those).
QString SeatBlockLetter(std::uint8_t block, SeatLetterSet set);
