/*
 * Turns stored UTF-8 into QString, widening ASCII bytes straight to UTF-16 and handing text with
 * any other byte whole to QString::fromUtf8. A KwRecordText made by fromUtf8 keeps its bytes until
 * decode() caches their text; size() can answer from ASCII bytes alone.
 */
#include "shell/graphics/kwrecordtext.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {
#if defined(__x86_64__) && defined(__GNUC__)
// ASCII widened 32 bytes at a time on processors with AVX2: false at the first byte
// outside ASCII, with out then only partly written.
__attribute__((target("avx2"))) bool widenAsciiAvx2(const uchar *in, int size, ushort *out)
{
    int i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + i));
        // The mask gathers the top bit of each byte, so nonzero means a byte of 0x80 or more.
        if (_mm256_movemask_epi8(bytes))
            return false;
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i),
                            _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i + 16),
                            _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    }
    // The tail too short for a full vector: of 70 bytes, the last 6.
    for (; i < size; ++i) {
        if (in[i] >= 0x80)
            return false;
        out[i] = in[i];
    }
    return true;
}

// Asked once at static initialization; a conversion run before that sees false and takes the
// slower loops.
const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Whether size bytes at in are all ASCII, sixteen at a time with SSE2.
bool allAscii(const char *in, int size)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 16 <= size; i += 16) {
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i))))
            return false;
    }
#endif
    for (; i < size; ++i) {
        if (uchar(in[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString kwTextFromUtf8(const char *text, int size)
{
    // Left unfilled because the ASCII path writes every unit before returning it; otherwise it is
    // discarded.
    QString result(size, Qt::Uninitialized);
    ushort *out = reinterpret_cast<ushort *>(result.data());
    const uchar *in = reinterpret_cast<const uchar *>(text);
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx2)
        return widenAsciiAvx2(in, size, out) ? result : QString::fromUtf8(text, size);
#endif
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        if (_mm_movemask_epi8(bytes))
            return QString::fromUtf8(text, size);
        // Interleaving with zero bytes makes little-endian code units: 0x41 becomes 0x0041.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < size; ++i) {
        if (in[i] >= 0x80)
            return QString::fromUtf8(text, size);
        out[i] = in[i];
    }
    return result;
}

KwRecordText KwRecordText::fromUtf8(const char *utf8, int size)
{
    KwRecordText stored;
    stored.m_utf8 = utf8 ? QByteArray(utf8, size) : QByteArray();
    stored.m_decoded = false;
    return stored;
}

int KwRecordText::size() const
{
    // Each ASCII byte is one code unit, as decoding gives it.
    if (!m_decoded && allAscii(m_utf8.constData(), m_utf8.size()))
        return m_utf8.size();
    // Beyond ASCII the counts differ: "é" is two bytes but one code unit, so the text is decoded
    // and cached.
    return text().size();
}

void KwRecordText::decode() const
{
    // Null bytes must give a null text, since converting zero bytes would give an empty one.
    m_text = m_utf8.isNull() ? QString() : kwTextFromUtf8(m_utf8.constData(), m_utf8.size());
    m_decoded = true;
}
