#include "db/blob_codec.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "db/raise.h"

namespace {

constexpr unsigned char kEscape = 0x01;
constexpr unsigned char kQuote = 0x27;
constexpr unsigned char kNoBytesText = 'x';
constexpr const char* kNoMemory = "Cannot allocate memory";

// Second byte of the pair that stands for x, or 0 when x stands for itself.
unsigned char escapeCodeFor(unsigned char x) {
    switch (x) {
        case 0x00: return 0x01;
        case 0x01: return 0x02;
        case kQuote: return 0x03;
        default: return 0;
    }
}

// The value a pair's second byte stands for; false when it is no pair.
bool unescape(unsigned char code, unsigned char& x) {
    switch (code) {
        case 0x01: x = 0x00; return true;
        case 0x02: x = 0x01; return true;
        case 0x03: x = kQuote; return true;
        default: return false;
    }
}

// Lowest offset needing the fewest pairs. Sums in 64 bits: three counts of a
// blob near 2 GB would overflow an int.
unsigned char chooseOffset(const unsigned char* pIn, int n) {
    int cnt[256] = {};
    for (int i = 0; i < n; ++i) ++cnt[pIn[i]];
    unsigned char bestOffset = 1;
    long long nBest = n;
    for (int e = 1; e < 256 && nBest > 0; ++e) {
        if (e == kQuote) continue;
        const long long nEscapes = static_cast<long long>(cnt[e]) + cnt[(e + 1) % 256] + cnt[(e + kQuote) % 256];
        if (nEscapes < nBest) {
            nBest = nEscapes;
            bestOffset = static_cast<unsigned char>(e);
        }
    }
    return bestOffset;
}

// n * 257 / 254 + 3 in 64 bits (the product overflows an int above 8 MB);
// -1 for a negative n.
long long capacityForRaw(int n) { return n < 0 ? -1 : static_cast<long long>(n) * 257 / 254 + 3; }

unsigned char* tryAllocate(long long nBytes) {
    if (nBytes < 0 || nBytes > INT_MAX) return nullptr;
    return static_cast<unsigned char*>(std::malloc(static_cast<size_t>(nBytes)));
}

unsigned char* allocateOrRaise(long long nBytes) {
    unsigned char* p = tryAllocate(nBytes);
    if (!p) raiseLayerError(kNoMemory);
    return p;
}

}  // namespace

int encodeBlob(const unsigned char* pIn, int n, unsigned char* pOut) {
    if (n <= 0) {
        pOut[0] = kNoBytesText;
        pOut[1] = 0;
        return 1;
    }
    const unsigned char e = chooseOffset(pIn, n);
    unsigned char* p = pOut;
    *p++ = e;
    for (int i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(pIn[i] - e);
        const unsigned char code = escapeCodeFor(x);
        if (code) {
            *p++ = kEscape;
            *p++ = code;
        } else {
            *p++ = x;
        }
    }
    *p = 0;
    return static_cast<int>(p - pOut);
}

int decodeBlob(const unsigned char* pIn, unsigned char* pOut) {
    const unsigned char e = pIn[0];
    if (e == 0) return -1;
    int n = 0;
    for (const unsigned char* p = pIn + 1; *p; ++p) {
        unsigned char x = *p;
        // A lone escape at the end fails on the NUL, before stepping past it.
        if (x == kEscape && !unescape(*++p, x)) return -1;
        pOut[n++] = static_cast<unsigned char>(x + e);
    }
    return n;
}

CppSQLite3BlobCodec::CppSQLite3BlobCodec()
    : pBuffer(nullptr), nRawSize(0), nCapacity(0), nEncodedSize(0), bHoldsEncoded(false) {}

CppSQLite3BlobCodec::~CppSQLite3BlobCodec() { clear(); }

unsigned char* CppSQLite3BlobCodec::reserveRaw(int n) {
    const long long nBytes = capacityForRaw(n);
    holdRaw(allocateReplacement(nBytes), static_cast<int>(nBytes), n);
    return pBuffer;
}

void CppSQLite3BlobCodec::setRaw(const unsigned char* pRaw, int n) {
    const long long nBytes = capacityForRaw(n);
    unsigned char* pNew = allocateReplacement(nBytes);
    if (n > 0) std::memcpy(pNew, pRaw, static_cast<size_t>(n));
    holdRaw(pNew, static_cast<int>(nBytes), n);
}

void CppSQLite3BlobCodec::setEncoded(const unsigned char* pEncoded) {
    const long long nBytes = static_cast<long long>(std::strlen(reinterpret_cast<const char*>(pEncoded))) + 1;
    unsigned char* pNew = allocateReplacement(nBytes);
    std::memcpy(pNew, pEncoded, static_cast<size_t>(nBytes));
    replaceBlock(pNew, static_cast<int>(nBytes));
    nEncodedSize = static_cast<int>(nBytes - 1);
    bHoldsEncoded = true;
}

const unsigned char* CppSQLite3BlobCodec::encoded() {
    if (!pBuffer) reserveRaw(0);
    if (!bHoldsEncoded) encodeHeldBytes();
    return pBuffer;
}

const unsigned char* CppSQLite3BlobCodec::raw() {
    if (!pBuffer) {
        nRawSize = 0;
        bHoldsEncoded = false;
        return nullptr;
    }
    if (bHoldsEncoded) decodeHeldText();
    return pBuffer;
}

int CppSQLite3BlobCodec::rawLength() {
    raw();
    return nRawSize;
}

void CppSQLite3BlobCodec::clear() {
    if (!pBuffer) return;
    nRawSize = 0;
    nCapacity = 0;
    std::free(pBuffer);
    pBuffer = nullptr;
}

// The new block is allocated before the old one goes, since the new content
// may be read from it; a failure still leaves the holder empty.
unsigned char* CppSQLite3BlobCodec::allocateReplacement(long long nBytes) {
    unsigned char* p = tryAllocate(nBytes);
    if (!p) {
        clear();
        raiseLayerError(kNoMemory);
    }
    return p;
}

void CppSQLite3BlobCodec::replaceBlock(unsigned char* pNew, int nNewCapacity) {
    clear();
    pBuffer = pNew;
    nCapacity = nNewCapacity;
}

void CppSQLite3BlobCodec::holdRaw(unsigned char* pNew, int nNewCapacity, int nBytes) {
    replaceBlock(pNew, nNewCapacity);
    nRawSize = nBytes;
    bHoldsEncoded = false;
}

// The encoding runs ahead of the bytes it reads, so it never works in place:
// it reads a scratch copy, or, when the block is smaller than a reserveRaw
// block (bytes decoded from a text that setEncoded supplied, which need not
// have been made by encodeBlob), writes into a new block of that size.
void CppSQLite3BlobCodec::encodeHeldBytes() {
    const long long nNeeded = capacityForRaw(nRawSize);
    if (nCapacity < nNeeded) {
        unsigned char* pLarger = allocateOrRaise(nNeeded);
        nEncodedSize = encodeBlob(pBuffer, nRawSize, pLarger);
        std::free(pBuffer);
        pBuffer = pLarger;
        nCapacity = static_cast<int>(nNeeded);
    } else if (nRawSize > 0) {
        unsigned char* pScratch = allocateOrRaise(nRawSize);
        std::memcpy(pScratch, pBuffer, static_cast<size_t>(nRawSize));
        nEncodedSize = encodeBlob(pScratch, nRawSize, pBuffer);
        std::free(pScratch);
    } else {
        nEncodedSize = encodeBlob(pBuffer, 0, pBuffer);
    }
    bHoldsEncoded = true;
}

void CppSQLite3BlobCodec::decodeHeldText() {
    nRawSize = decodeBlob(pBuffer, pBuffer);
    if (nRawSize < 0) raiseLayerError("Cannot decode binary");
    bHoldsEncoded = false;
}
