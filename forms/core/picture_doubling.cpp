#include "forms/core/picture_doubling.h"

#if defined(__x86_64__) || defined(__i386__)
#define FORMS_DOUBLING_X86 1
#include <cpuid.h>
#include <emmintrin.h>
#endif

#include <cstddef>
#include <vector>

namespace forms {

#if FORMS_DOUBLING_X86

namespace {

// The 32-bit build targets processors from before SSE2; the functions that
// use it say so themselves and run only where the processor has it.
#if defined(__SSE2__)
#define FORMS_SSE2
#else
#define FORMS_SSE2 __attribute__((target("sse2")))
#endif
// Helpers that take or return vectors are always inlined: the 32-bit build
// has no calling convention for them without SSE2.
#define FORMS_SSE2_INLINE FORMS_SSE2 inline __attribute__((always_inline))

// At twice the size, output pixel 2k samples the source at k - 1/4 and pixel
// 2k + 1 at k + 1/4. The Catmull-Rom weights of the four source pixels
// around such a point, at distances 1.75, 0.75, 0.25 and 1.25, are exactly
// -3, 29, 111 and -9 in 128ths: the general filter's weights in 4096ths are
// 32 times these, so both give the same sums, and the same pixels.
constexpr int kFar = 3;        // distance 1.75, subtracted
constexpr int kNear = 29;      // distance 0.75
constexpr int kNearest = 111;  // distance 0.25
constexpr int kOther = 9;      // distance 1.25, subtracted

// Index i of a line of n pixels continued by mirrored copies of it, as the
// general filter reads past the edges (n >= 2, i within two of the line).
int mirrored(int i, int n) {
  if (i < 0) return -1 - i;
  if (i >= n) return 2 * n - 1 - i;
  return i;
}

bool hasSse2() {
#if defined(__SSE2__)
  return true;
#else
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & bit_SSE2) != 0;
#endif
}

// Two pixels from `at`, as eight 16-bit channels.
FORMS_SSE2_INLINE __m128i pixelPair(const std::uint32_t* at) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                           _mm_setzero_si128());
}

// One source row (already continued by two mirrored pixels at each end:
// `padded` holds pixels -2 .. width + 1) filtered along x to twice its width:
// per output pixel four 16-bit channels in sixteenths of a colour step, in
// the pixel's byte order (blue, green, red, alpha). Each step makes output
// pixels 2k and 2k + 1 from source pixels k - 2 .. k + 2.
FORMS_SSE2 void doubleRow(const std::uint32_t* padded, int width, std::int16_t* out) {
  // Per register the channels of output pixel 2k (low half) and 2k + 1 (high
  // half); the subtracted weights are kept positive, so that the positive
  // part of the sum (at most 140 * 255) fits 16 bits without a sign.
  const __m128i weightA = _mm_set_epi16(kOther, kOther, kOther, kOther, kFar, kFar, kFar, kFar);
  const __m128i weightB =
      _mm_set_epi16(kNearest, kNearest, kNearest, kNearest, kNear, kNear, kNear, kNear);
  const __m128i weightC =
      _mm_set_epi16(kNear, kNear, kNear, kNear, kNearest, kNearest, kNearest, kNearest);
  const __m128i weightD = _mm_set_epi16(kFar, kFar, kFar, kFar, kOther, kOther, kOther, kOther);
  const __m128i four = _mm_set1_epi16(4);
  for (int k = 0; k < width; ++k) {
    const std::uint32_t* p = padded + k;  // source pixel k - 2
    const __m128i a = pixelPair(p);       // pixels k - 2, k - 1
    const __m128i b = pixelPair(p + 1);   // k - 1, k
    const __m128i c = pixelPair(p + 2);   // k, k + 1
    const __m128i d = pixelPair(p + 3);   // k + 1, k + 2
    const __m128i positive =
        _mm_add_epi16(_mm_mullo_epi16(b, weightB), _mm_mullo_epi16(c, weightC));
    const __m128i negative =
        _mm_add_epi16(_mm_mullo_epi16(a, weightA), _mm_mullo_epi16(d, weightD));
    // A sum below zero becomes zero: it is raised to the nearer pixels'
    // lower colour below in any case, and that is never below zero.
    __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_subs_epu16(positive, negative), four), 3);
    // Between the two source pixels around the sample point, so a hard edge
    // gets no halo: b and c hold them for both output pixels.
    sum = _mm_max_epi16(sum, _mm_slli_epi16(_mm_min_epi16(b, c), 4));
    sum = _mm_min_epi16(sum, _mm_slli_epi16(_mm_max_epi16(b, c), 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * k), sum);
  }
}

// Two filtered rows' pairs of 16-bit weights, for _mm_madd_epi16.
FORMS_SSE2_INLINE __m128i weightPair(int first, int second) {
  return _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(second) << 16 |
                                         (static_cast<std::uint32_t>(first) & 0xFFFF)));
}

// One output row from four filtered rows (`lines`) and their weights, in
// 128ths; lines[1] and lines[2] are the rows either side of the sample point.
FORMS_SSE2 void filterColumns(const std::int16_t* const lines[4], const int weights[4],
                              int channels, std::uint32_t* out) {
  const __m128i weights01 = weightPair(weights[0], weights[1]);
  const __m128i weights23 = weightPair(weights[2], weights[3]);
  const __m128i half = _mm_set1_epi32(1024);
  const __m128i eight = _mm_set1_epi16(8);
  for (int i = 0; i < channels; i += 8) {  // two pixels per step
    const __m128i l0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[0] + i));
    const __m128i l1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[1] + i));
    const __m128i l2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[2] + i));
    const __m128i l3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[3] + i));
    const __m128i low = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(l0, l1), weights01),
                                      _mm_madd_epi16(_mm_unpacklo_epi16(l2, l3), weights23));
    const __m128i high = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(l0, l1), weights01),
                                       _mm_madd_epi16(_mm_unpackhi_epi16(l2, l3), weights23));
    // From 128ths of sixteenths of a colour step to colour steps, rounded.
    __m128i value = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(low, half), 11),
                                    _mm_srai_epi32(_mm_add_epi32(high, half), 11));
    // Between the two rows around the sample point (both bounds rounded to
    // colour steps as the sum is: rounding keeps the order, so this is the
    // same as bounding first and rounding after).
    value = _mm_max_epi16(value, _mm_srli_epi16(_mm_add_epi16(_mm_min_epi16(l1, l2), eight), 4));
    value = _mm_min_epi16(value, _mm_srli_epi16(_mm_add_epi16(_mm_max_epi16(l1, l2), eight), 4));
    // Premultiplied: no colour exceeds its alpha (channel 3 of each pixel).
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(value, 0xFF), 0xFF);
    value = _mm_min_epi16(value, alpha);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i / 4), _mm_packus_epi16(value, value));
  }
}

}  // namespace

bool doublePicture(const std::uint32_t* source, Size sourceSize, std::uint32_t* target) {
  const int width = sourceSize.width;
  const int height = sourceSize.height;
  if (width < 2 || height < 2 || !hasSse2()) return false;

  const int channels = 8 * width;  // per filtered row: 2 * width pixels, 4 channels
  // Filtered source rows k - 2 .. k + 2 for output rows 2k and 2k + 1, in a
  // ring of five: each source row is filtered once.
  constexpr int kRing = 5;
  std::vector<std::int16_t> ring(static_cast<std::size_t>(channels) * kRing);
  std::vector<std::uint32_t> padded(static_cast<std::size_t>(width) + 4);
  const auto line = [&](int position) {
    return ring.data() +
           static_cast<std::size_t>(channels) * (((position % kRing) + kRing) % kRing);
  };
  const auto filter = [&](int position) {
    const std::uint32_t* row =
        source + static_cast<std::size_t>(mirrored(position, height)) * width;
    for (int x = -2; x < width + 2; ++x) padded[x + 2] = row[mirrored(x, width)];
    doubleRow(padded.data(), width, line(position));
  };
  for (int position = -2; position < 2; ++position) filter(position);

  const int even[4] = {-kFar, kNear, kNearest, -kOther};  // rows k - 2 .. k + 1
  const int odd[4] = {-kOther, kNearest, kNear, -kFar};   // rows k - 1 .. k + 2
  for (int k = 0; k < height; ++k) {
    filter(k + 2);
    std::uint32_t* out = target + static_cast<std::size_t>(2 * k) * (2 * width);
    const std::int16_t* upper[4] = {line(k - 2), line(k - 1), line(k), line(k + 1)};
    filterColumns(upper, even, channels, out);
    const std::int16_t* lower[4] = {line(k - 1), line(k), line(k + 1), line(k + 2)};
    filterColumns(lower, odd, channels, out + 2 * width);
  }
  return true;
}

#else

bool doublePicture(const std::uint32_t*, Size, std::uint32_t*) {
  return false;  // no vector instructions of this kind here: the general filter does it
}

#endif

}  // namespace forms
