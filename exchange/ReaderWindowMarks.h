#pragma once
// Internal to the exchange library: not for use outside exchange/.
// The marks of a 64-byte window of a line, with SSE2, from which the byte
// tokenizer cuts most lines without a test per byte.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace kesmo::window_marks {

// The 64 bytes from p as two masks, byte j in bit j: the blanks, and the bytes
// that end the part of a line cut by masks: every byte up to the double quote
// except the blank, and the equals sign. Tab and '!' end it too, though they
// separate and are kept like the blank and a digit: the byte-by-byte cut goes
// on from them, and marking them apart would cost every window more.
struct WindowMarks {
  uint64_t blanks, stops;
};

// Bytes 16 j to 16 j + 15 of the window into marks, stops not yet without
// the blanks.
template <int j>
inline void MarkSixteen(const char* p, WindowMarks& marks) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j));
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8('"')), v);
  const __m128i stops = _mm_or_si128(low, _mm_cmpeq_epi8(v, _mm_set1_epi8('=')));
  const __m128i blanks = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
  marks.blanks |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(blanks)))
                  << (16 * j);
  marks.stops |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stops))) << (16 * j);
}

inline WindowMarks MarkWindow(const char* p) {
  WindowMarks marks{0, 0};
  MarkSixteen<0>(p, marks);
  MarkSixteen<1>(p, marks);
  MarkSixteen<2>(p, marks);
  MarkSixteen<3>(p, marks);
  marks.stops &= ~marks.blanks;
  return marks;
}

}  // namespace kesmo::window_marks
#endif
