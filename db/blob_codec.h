// Blobs kept as text: an escaped form with no NUL and no single quote, so that
// a blob can travel inside an SQL literal, and back again.
#pragma once

// The encoded form of n raw bytes is one offset byte e (1 to 255, never 0x27),
// then each byte v as x = (v - e) mod 256, where the x values 0x00, 0x01 and
// 0x27 are written as the pairs 01 01, 01 02 and 01 03; then a NUL. No bytes
// (n <= 0) encode as "x". The offset is the lowest one needing the fewest
// pairs, so there are at most floor(3n / 254) of them and the same bytes
// always give the same text.

// Writes the encoded form of pIn[0..n) with its NUL into pOut, which must not
// overlap pIn and needs room for n + floor(3n / 254) + 2 bytes. Returns the
// length of the text, offset byte included, NUL not.
int encodeBlob(const unsigned char* pIn, int n, unsigned char* pOut);

// Writes the raw bytes of the NUL-terminated text pIn into pOut (no NUL) and
// returns their number, or -1 for a malformed text: an empty one, or one with
// a 0x01 not followed by 0x01, 0x02 or 0x03. Any first byte is taken as the
// offset. pOut needs room for strlen(pIn) - 1 bytes and may be pIn itself:
// the output never runs ahead of the input. Never reads past the NUL.
int decodeBlob(const unsigned char* pIn, unsigned char* pOut);

// Holds one blob in one malloc'd block, as raw bytes or as its encoded text,
// and converts between the two in place when the other form is asked for.
// Failures throw CppSQLite3Exception, code CPPSQLITE_ERROR. A pointer returned
// stays valid until the content is replaced, converted to the other form or
// released. Holders are not copied.
class CppSQLite3BlobCodec {
public:
    CppSQLite3BlobCodec();
    CppSQLite3BlobCodec(const CppSQLite3BlobCodec&) = delete;
    CppSQLite3BlobCodec& operator=(const CppSQLite3BlobCodec&) = delete;
    ~CppSQLite3BlobCodec();

    // Replaces the content with a block for n raw bytes, n * 257 / 254 + 3
    // bytes long so that their encoding fits too, and returns it for the
    // caller to fill with exactly n bytes. A negative n, or a block that
    // cannot be had, throws "Cannot allocate memory" and leaves the holder
    // empty.
    unsigned char* reserveRaw(int n);
    // As reserveRaw, then copies the n bytes; pRaw may point into this
    // holder's own block.
    void setRaw(const unsigned char* pRaw, int n);
    // Holds a copy of a NUL-terminated encoded text (not null), checked only
    // when decoded; it may point into this holder's own block. Allocation
    // failure throws "Cannot allocate memory" and leaves the holder empty.
    void setEncoded(const unsigned char* pEncoded);

    // The encoded text, encoding the held bytes first if need be; "x" for a
    // holder with no block. Throws "Cannot allocate memory" when the block
    // must grow (a decoded text that was not made by encodeBlob may encode
    // longer than it was) or a scratch copy cannot be had; the holder is then
    // unchanged.
    const unsigned char* encoded();
    // The raw bytes, decoding the held text in place first if need be; null
    // for a holder with no block. A malformed text throws "Cannot decode
    // binary" and stays held, partly overwritten: set a new content.
    const unsigned char* raw();
    // raw(), then the number of raw bytes.
    int rawLength();

    // Bytes allocated for the block; 0 when there is none.
    int capacity() const { return nCapacity; }

    // Releases the block, if any.
    void clear();

private:
    unsigned char* allocateReplacement(long long nBytes);
    void replaceBlock(unsigned char* pNew, int nNewCapacity);
    void holdRaw(unsigned char* pNew, int nNewCapacity, int nBytes);
    void encodeHeldBytes();
    void decodeHeldText();

    unsigned char* pBuffer;
    int nRawSize;
    int nCapacity;
    int nEncodedSize;
    bool bHoldsEncoded;
};
