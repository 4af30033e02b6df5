#pragma once
// Reads the exchange file in pieces that end at a line break, so that a large
// file never sits in memory whole, neither as bytes nor as text.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "util/TextFile.h"

// The size of the reads; tests pass smaller ones to put block boundaries anywhere.
constexpr std::size_t kReadBlockSize = std::size_t{1} << 20;

// Calls onPiece with the file's raw bytes, piece by piece, in order; each piece
// but the last ends with CR or LF. False when the file cannot be opened or read.
bool ReadBytePieces(const std::u16string& path,
                    const std::function<void(std::string_view)>& onPiece,
                    std::size_t blockSize = kReadBlockSize);

// Calls onPiece with the file's decoded text, piece by piece, in order. The
// encoding is taken from a byte-order mark as DecodeText does, and the text ends
// at the first NUL character. Each piece but the last ends with CR or LF. False
// when the file cannot be opened or read; pieces already handed over stay so.
bool ReadTextPieces(const std::u16string& path, TextEncoding& encoding,
                    const std::function<void(std::u16string_view)>& onPiece,
                    std::size_t blockSize = kReadBlockSize);
