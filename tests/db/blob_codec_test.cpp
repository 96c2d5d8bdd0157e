/*
 * Checks the blob text codec at two levels: the free functions encodeBlob and decodeBlob, and the
 * CppSQLite3BlobCodec holder, which keeps one block in either raw or encoded form and converts it
 * in place when asked. The helpers size every buffer exactly, so the sanitizers catch any overrun.
 * In the encoding the cases trace, the first byte is an offset subtracted from each raw byte
 * modulo 256. The shifted values 0x00, 0x01 and 0x27 are written as the pairs 0x01 0x01, 0x01 0x02
 * and 0x01 0x03. The encoder picks the offset needing the fewest pairs, takes the lower one on a
 * tie, and never uses 0x00 or 0x27, so the text holds neither a NUL nor a single quote. Round
 * trips over a fixed pseudo-random sample, and one insert through SQLite, tie the two levels
 * together.
 */
#include "db/blob_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/formatted_text.h"
#include "db/query.h"
#include "tests/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Messages the holder's failures carry; both use the wrapper's own code 1000 rather than an SQLite
// code.
const std::string kNoMemory = "CPPSQLITE_ERROR[1000]: Cannot allocate memory";
const std::string kCannotDecode = "CPPSQLITE_ERROR[1000]: Cannot decode binary";

// Both ends are included, so range(1, 38) holds 38 bytes and range(0, 255) holds 256.
Bytes range(int nFirst, int nLast) {
    Bytes bytes;
    for (int v = nFirst; v <= nLast; ++v) bytes.push_back(static_cast<unsigned char>(v));
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Stops at the first NUL, which is the whole text here because an encoding never contains 0x00.
Bytes textOf(const unsigned char* pText) {
    return Bytes(pText, pText + std::strlen(reinterpret_cast<const char*>(pText)));
}

// The text with its NUL, in a block of exactly that size, so that the
// sanitizers catch any read past the terminator.
Bytes terminated(const Bytes& text) {
    Bytes copy(text.size() + 1);
    std::copy(text.begin(), text.end(), copy.begin());
    return copy;
}

// Bound on the text length without its NUL: the offset byte, one byte per raw byte, and the escape
// bytes. Each raw byte forces a pair under three offsets, so among the 254 usable offsets one
// costs at most 3n/254 pairs; for 256 bytes that is 1 + 256 + 3 = 260.
int longestEncoding(int n) { return 1 + n + 3 * n / 254; }

// Encodes into exactly the room the longest encoding needs, NUL included.
Bytes encode(const Bytes& raw) {
    // The extra byte is the NUL; nothing beyond it is allocated, so a write past the bound is
    // caught.
    Bytes out(static_cast<size_t>(longestEncoding(static_cast<int>(raw.size()))) + 1);
    const int nLength = encodeBlob(raw.data(), static_cast<int>(raw.size()), out.data());
    // The returned length must match where the NUL was written, which shows the encoder terminates
    // its output.
    EXPECT_EQ(static_cast<size_t>(nLength), std::strlen(reinterpret_cast<const char*>(out.data())));
    out.resize(static_cast<size_t>(nLength));
    return out;
}

// -1 for a malformed text, else the number of bytes put into raw.
int decode(const Bytes& text, Bytes& raw) {
    Bytes input = terminated(text);
    // text.size() bytes always suffice, because the offset byte and every pair make the text
    // longer than what it decodes to.
    raw.assign(text.size(), 0);
    const int nDecoded = decodeBlob(input.data(), raw.data());
    // A malformed text leaves raw empty while still returning -1.
    raw.resize(nDecoded < 0 ? 0 : static_cast<size_t>(nDecoded));
    return nDecoded;
}

Bytes everyByteValue() { return range(0, 255); }

}  // namespace

// Each case traces the offset choice. For raw 0x02, offset 1 shifts it to 0x01 and offset 2 to
// 0x00, both needing a pair, so offset 3 gives the single byte 0xFF.
TEST(BlobCodecFunctionsTest, EncodesWithTheBestLowestOffset) {
    const struct {
        const char* szCase;
        Bytes raw;
        Bytes text;
    } cases[] = {
        {"no bytes", {}, {'x'}},
        {"0x00 with offset 1", {0x00}, {0x01, 0xFF}},
        {"0x01 would need a pair with offset 1", {0x01}, {0x02, 0xFF}},
        {"0x02 would need one with offsets 1 and 2", {0x02}, {0x03, 0xFF}},
        {"0x28 would need one with offset 1", {0x28}, {0x02, 0x26}},
        {"none of 0x01, 0x02, 0x28", {0x00, 0x03, 0x27, 0x29, 0xFF, 0x03}, {0x01, 0xFF, 0x02, 0x26, 0x28, 0xFE, 0x02}},
        // 1 to 38 need a pair, 39 would need none but is never the offset.
        {"offset 39 skipped", range(1, 38), concat({{40}, range(217, 254)})},
        // After the offset 1: 0xFF, 0x00, 0x01, 0x02..0x26, 0x27, 0x28..0xFE.
        {"every byte value", everyByteValue(),
         concat({{0x01, 0xFF, 0x01, 0x01, 0x01, 0x02}, range(0x02, 0x26), {0x01, 0x03}, range(0x28, 0xFE)})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.raw), c.text) << c.szCase;
    }
}

TEST(BlobCodecFunctionsTest, EveryByteValueNeedsTheMostPairsAllowed) {
    const Bytes text = encode(everyByteValue());
    // With all 256 values present, every offset costs exactly three pairs, so this blob reaches
    // the bound of 260.
    EXPECT_EQ(text.size(), 260u);
    EXPECT_EQ(static_cast<int>(text.size()), longestEncoding(256));
}

TEST(BlobCodecFunctionsTest, TiesKeepTheLowerOffset) {
    // An extra 0x01 gives offsets 1 and 218 four pairs, every other three.
    Bytes raw = everyByteValue();
    raw.push_back(0x01);
    const Bytes text = encode(raw);
    // Offset 2 is the lowest of the offsets with three pairs: 1 offset byte, 257 bytes and 3
    // escape bytes.
    EXPECT_EQ(text.front(), 0x02);
    EXPECT_EQ(text.size(), 1u + 257u + 3u);
}

TEST(BlobCodecFunctionsTest, NegativeCountEncodesAsNoBytes) {
    const unsigned char input[] = {1, 2, 3};
    unsigned char out[2] = {0xAA, 0xAA};
    // A negative count is treated as zero: none of the input is read, and 'x' and its NUL are
    // written for a length of 1.
    EXPECT_EQ(encodeBlob(input, -5, out), 1);
    EXPECT_EQ(out[0], 'x');
    EXPECT_EQ(out[1], 0);
}

// With offset 2, 0xFF + 2 wraps to 0x01. The decoder also accepts 0x27 both as the offset and as a
// plain byte, though the encoder never writes it.
TEST(BlobCodecFunctionsTest, Decodes) {
    const struct {
        const char* szCase;
        Bytes text;
        Bytes raw;
    } cases[] = {
        {"no bytes", {'x'}, {}},
        {"offset only", {0x05}, {}},
        {"offset 0x01 alone", {0x01}, {}},
        {"plain bytes wrap around", {0x02, 0xFF, 0x10}, {0x01, 0x12}},
        {"the three pairs", {0x05, 0x01, 0x01, 0x01, 0x02, 0x01, 0x03, 0x10}, {0x05, 0x06, 0x2C, 0x15}},
        {"offset 0x27 and a bare 0x27", {0x27, 0x27, 0x10}, {0x4E, 0x37}},
    };
    for (const auto& c : cases) {
        Bytes raw;
        EXPECT_EQ(decode(c.text, raw), static_cast<int>(c.raw.size())) << c.szCase;
        EXPECT_EQ(raw, c.raw) << c.szCase;
    }
}

// A text needs its offset byte, and an escape 0x01 must be followed by 0x01, 0x02 or 0x03 before
// the end.
TEST(BlobCodecFunctionsTest, MalformedTextsDecodeToMinusOne) {
    const struct {
        const char* szCase;
        Bytes text;
    } cases[] = {
        {"empty", {}},
        {"lone trailing escape", {0x05, 0x10, 0x01}},
        {"escape right after the offset, then the end", {0x01, 0x01}},
        {"escape then 0x04", {0x05, 0x01, 0x04, 0x10}},
        {"escape then 0xFF", {0x05, 0x01, 0xFF}},
    };
    for (const auto& c : cases) {
        Bytes raw;
        EXPECT_EQ(decode(c.text, raw), -1) << c.szCase;
    }
}

// In-place decoding holds because each decoded byte lands at least one position before the text
// byte it came from. Reversing the values moves the escapes to other positions.
TEST(BlobCodecFunctionsTest, DecodesInPlace) {
    Bytes raw = everyByteValue();
    std::reverse(raw.begin(), raw.end());
    Bytes block = terminated(encode(raw));
    ASSERT_EQ(decodeBlob(block.data(), block.data()), 256);
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), block.begin()));
}

namespace {

// Bytes drawn from a random alphabet of nSymbols values; few symbols leave
// many offsets free, all 256 leave few.
Bytes randomBlob(std::mt19937& rng, int n, int nSymbols) {
    Bytes alphabet(static_cast<size_t>(nSymbols));
    // Drawn values may repeat, so an alphabet can hold fewer distinct bytes than nSymbols.
    for (auto& symbol : alphabet) symbol = static_cast<unsigned char>(rng());
    Bytes blob(static_cast<size_t>(n));
    for (auto& b : blob) b = alphabet[rng() % alphabet.size()];
    return blob;
}

std::vector<Bytes> sampleBlobs() {
    std::mt19937 rng(1342);  // mt19937's output is fixed by the standard
    std::vector<Bytes> blobs;
    Bytes every = everyByteValue();
    blobs.push_back(every);
    std::reverse(every.begin(), every.end());
    blobs.push_back(every);
    // A constant blob of 300 copies would need 300 pairs under three offsets, so the encoder must
    // steer to another offset.
    for (int v = 0; v < 256; ++v) blobs.emplace_back(300, static_cast<unsigned char>(v));
    const int symbolCounts[] = {1, 2, 3, 7, 40, 85, 256};
    // Lengths 0 to 1000 cycle through the seven alphabet sizes by n % 7.
    for (int n = 0; n <= 1000; ++n) blobs.push_back(randomBlob(rng, n, symbolCounts[n % 7]));
    // Three larger blobs, the last of 1 MiB, over the full byte range.
    for (int n : {4099, 65537, 1 << 20}) blobs.push_back(randomBlob(rng, n, 256));
    return blobs;
}

}  // namespace

TEST(BlobCodecRoundTripTest, FunctionsGiveBackTheBytes) {
    const std::vector<Bytes> blobs = sampleBlobs();
    for (size_t i = 0; i < blobs.size(); ++i) {
        const Bytes& blob = blobs[i];
        SCOPED_TRACE("blob " + std::to_string(i) + " of " + std::to_string(blob.size()) + " bytes");
        const Bytes text = encode(blob);
        EXPECT_LE(static_cast<int>(text.size()), longestEncoding(static_cast<int>(blob.size())));
        // With no NUL and no 0x27, the text is a C string that can sit between single quotes.
        EXPECT_EQ(std::count(text.begin(), text.end(), 0x00), 0);
        EXPECT_EQ(std::count(text.begin(), text.end(), 0x27), 0);

        Bytes decoded;
        EXPECT_EQ(decode(text, decoded), static_cast<int>(blob.size()));
        EXPECT_TRUE(decoded == blob);
        EXPECT_TRUE(encode(decoded) == text) << "the same bytes choose the same offset";
    }
}

TEST(BlobCodecRoundTripTest, HoldersGiveBackTheBytes) {
    const std::vector<Bytes> blobs = sampleBlobs();
    for (size_t i = 0; i < blobs.size(); ++i) {
        const Bytes& blob = blobs[i];
        SCOPED_TRACE("blob " + std::to_string(i) + " of " + std::to_string(blob.size()) + " bytes");
        CppSQLite3BlobCodec sender;
        sender.setRaw(blob.data(), static_cast<int>(blob.size()));
        const Bytes text = textOf(sender.encoded());

        CppSQLite3BlobCodec receiver;
        // The terminated block is a temporary freed at the end of this statement, so setEncoded
        // has to keep its own copy of the text.
        receiver.setEncoded(terminated(text).data());
        ASSERT_EQ(receiver.rawLength(), static_cast<int>(blob.size()));
        // The empty blob is checked only by its length, which keeps memcmp away from pointers that
        // may be null.
        EXPECT_TRUE(blob.empty() || std::memcmp(receiver.raw(), blob.data(), blob.size()) == 0);
        // Reading encoded() after raw() converts back and must give exactly the text received.
        EXPECT_TRUE(textOf(receiver.encoded()) == text);
    }
}

// The expected capacity is longestEncoding(n) + 2. For 85, 3 * 85 / 254 is 1, giving 1 + 85 + 1 +
// 2 = 89; for 84 it is 0, giving 87. For 8400000, 3n/254 is 99212, giving 8499215.
TEST(BlobCodecTest, ReserveRawAllocatesRoomForTheEncoding) {
    const struct {
        int n;
        int nCapacity;
    } cases[] = {
        {0, 3}, {1, 4}, {84, 87}, {85, 89}, {254, 260}, {8400000, 8499215},  // n * 257 no longer fits 32 bits
    };
    for (const auto& c : cases) {
        CppSQLite3BlobCodec codec;
        unsigned char* pBlock = codec.reserveRaw(c.n);
        ASSERT_NE(pBlock, nullptr) << c.n;
        EXPECT_EQ(codec.capacity(), c.nCapacity) << c.n;
        // reserveRaw sets the raw length to n at once, so the caller fills the returned block
        // directly.
        std::memset(pBlock, 0x5A, static_cast<size_t>(c.n));
        EXPECT_EQ(codec.rawLength(), c.n) << c.n;
        EXPECT_EQ(codec.raw(), pBlock) << c.n;
    }
}

TEST(BlobCodecTest, ImpossibleBlocksAreRefusedAndLeaveTheHolderEmpty) {
    for (int n : {-1, -3, INT_MIN, INT_MAX, 2130000000}) {  // the last two need over INT_MAX bytes
        SCOPED_TRACE(n);
        CppSQLite3BlobCodec codec;
        const unsigned char bytes[] = {1, 2, 3};
        // Each holder first holds three bytes, so the checks show that a refusal also drops the
        // old content.
        codec.setRaw(bytes, 3);
        expectFailure([&] { codec.reserveRaw(n); }, 1000, kNoMemory);
        EXPECT_EQ(codec.capacity(), 0);
        EXPECT_EQ(codec.raw(), nullptr);

        codec.setRaw(bytes, 3);
        expectFailure([&] { codec.setRaw(bytes, n); }, 1000, kNoMemory);
        EXPECT_EQ(codec.capacity(), 0);
        EXPECT_EQ(codec.rawLength(), 0);
    }
}

TEST(BlobCodecTest, NoBytesEncodeAsX) {
    CppSQLite3BlobCodec codec;
    // A null pointer with a count of zero is accepted. Empty content encodes as 'x', and 'x'
    // decodes back to no bytes.
    codec.setRaw(nullptr, 0);
    EXPECT_EQ(textOf(codec.encoded()), Bytes{'x'});

    const unsigned char x[] = "x";
    codec.setEncoded(x);
    EXPECT_EQ(codec.rawLength(), 0);
}

TEST(BlobCodecTest, HolderWithoutBlock) {
    CppSQLite3BlobCodec fresh;
    EXPECT_EQ(fresh.raw(), nullptr);
    EXPECT_EQ(fresh.rawLength(), 0);
    // A fresh holder has no block, yet still offers the empty encoding.
    EXPECT_EQ(textOf(fresh.encoded()), Bytes{'x'});

    const unsigned char text[] = {0x02, 0xFF, 0x00};
    CppSQLite3BlobCodec cleared;
    cleared.setEncoded(text);
    cleared.clear();
    // clear releases the block and leaves the holder like a fresh one, whichever form it held.
    EXPECT_EQ(cleared.capacity(), 0);
    EXPECT_EQ(cleared.raw(), nullptr);
    EXPECT_EQ(cleared.rawLength(), 0);
    cleared.setEncoded(text);
    cleared.clear();
    EXPECT_EQ(textOf(cleared.encoded()), Bytes{'x'});
    cleared.clear();
    cleared.clear();  // nothing left to release
    EXPECT_EQ(cleared.capacity(), 0);
}

TEST(BlobCodecTest, ReadingTheFormHeldChangesNothing) {
    // Bytes that would be a malformed text, and a text encodeBlob never
    // makes: converting either by mistake would show.
    const unsigned char bytes[] = {0x05, 0x01, 0x04};
    CppSQLite3BlobCodec raw;
    raw.setRaw(bytes, 3);
    const unsigned char* pRaw = raw.raw();
    EXPECT_EQ(raw.rawLength(), 3);
    // Asking again for the form already held returns the same pointer; nothing is converted.
    EXPECT_EQ(raw.raw(), pRaw);
    EXPECT_EQ(std::memcmp(pRaw, bytes, 3), 0);

    const unsigned char* pText = raw.encoded();
    const Bytes text = textOf(pText);
    EXPECT_EQ(text, encode(Bytes(bytes, bytes + 3)));
    // Repeated reads of the encoded form give the same block and the same text.
    EXPECT_EQ(raw.encoded(), pText);
    EXPECT_EQ(textOf(raw.encoded()), text);

    const unsigned char foreign[] = {0x27, 0x27, 0x10, 0x00};
    CppSQLite3BlobCodec encoded;
    encoded.setEncoded(foreign);
    // Text from elsewhere comes back unchanged rather than re-encoded; the encoder would never
    // choose offset 0x27.
    EXPECT_EQ(textOf(encoded.encoded()), textOf(foreign));
}

TEST(BlobCodecTest, StateMovesBetweenRawAndEncoded) {
    const unsigned char bytes[] = {0x00, 0x27, 0xFF};
    CppSQLite3BlobCodec codec;
    codec.setRaw(bytes, 3);
    const Bytes text = textOf(codec.encoded());
    EXPECT_EQ(text, encode(Bytes(bytes, bytes + 3)));
    // Decoded in the same block, then encoded back in it.
    const unsigned char* pBlock = codec.raw();
    EXPECT_EQ(codec.rawLength(), 3);
    EXPECT_EQ(std::memcmp(pBlock, bytes, 3), 0);
    // Both conversions stay in one block: the pointer raw() gave is the one encoded() returns
    // next.
    EXPECT_EQ(codec.encoded(), pBlock);
    EXPECT_EQ(textOf(pBlock), text);
}

TEST(BlobCodecTest, MalformedTextCannotBeDecoded) {
    const Bytes malformed[] = {{}, {0x05, 0x10, 0x01}, {0x05, 0x01, 0x04}};
    for (const Bytes& text : malformed) {
        SCOPED_TRACE(std::to_string(text.size()) + " bytes");
        CppSQLite3BlobCodec codec;
        codec.setEncoded(terminated(text).data());
        expectFailure([&] { codec.raw(); }, 1000, kCannotDecode);
        expectFailure([&] { codec.rawLength(); }, 1000, kCannotDecode);

        const unsigned char good[] = {0x02, 0xFF, 0x00};
        // After a failed decode, setEncoded replaces the text and the holder works again; 0xFF + 2
        // wraps to 0x01.
        codec.setEncoded(good);
        ASSERT_EQ(codec.rawLength(), 1);
        EXPECT_EQ(codec.raw()[0], 0x01);
    }
}

TEST(BlobCodecTest, ForeignTextGrowsItsBlockWhenEncodedAgain) {
    // Offset 0x27 and bare bytes for all but 0x00 and 0x01: 259 bytes for
    // the 256 byte values, whose own encoding takes 260 and its NUL.
    const Bytes foreign = concat({{0x27, 0x01, 0x01, 0x01, 0x02}, range(0x02, 0xFF)});
    CppSQLite3BlobCodec codec;
    codec.setEncoded(terminated(foreign).data());
    // The block is sized to the text and its NUL, 259 + 1.
    EXPECT_EQ(codec.capacity(), 260);
    ASSERT_EQ(codec.rawLength(), 256);
    const Bytes raw(codec.raw(), codec.raw() + 256);
    Bytes sorted = raw;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, everyByteValue());

    EXPECT_EQ(textOf(codec.encoded()), encode(raw));
    // Encoding needs longestEncoding(256) + 2 = 262, the size reserveRaw gives, so the block
    // grows.
    EXPECT_EQ(codec.capacity(), 262);
}

TEST(BlobCodecTest, NewContentMayComeFromTheHoldersOwnBlock) {
    const unsigned char bytes[] = {9, 8, 7, 6};
    CppSQLite3BlobCodec codec;
    codec.setRaw(bytes, 4);
    // The source lies inside the holder's own block, so setRaw must read it before that block is
    // released or overwritten.
    codec.setRaw(codec.raw() + 1, 3);
    ASSERT_EQ(codec.rawLength(), 3);
    EXPECT_EQ(std::memcmp(codec.raw(), bytes + 1, 3), 0);

    const Bytes text = textOf(codec.encoded());
    codec.setEncoded(codec.encoded());
    EXPECT_EQ(textOf(codec.encoded()), text);
    ASSERT_EQ(codec.rawLength(), 3);
    EXPECT_EQ(std::memcmp(codec.raw(), bytes + 1, 3), 0);
}

TEST(BlobCodecTest, EncodedTextTravelsInsideAnSqlLiteral) {
    Bytes blob = everyByteValue();
    // The 50 extra 0x27 bytes are ASCII single quotes that would end the literal early if written
    // raw. Since the encoding never emits 0x27 or NUL, the text goes into '%s' without escaping.
    blob.insert(blob.end(), 50, 0x27);
    CppSQLite3BlobCodec codec;
    codec.setRaw(blob.data(), static_cast<int>(blob.size()));

    CppSQLite3DB db;
    db.open(":memory:");
    db.runUpdate("create table b(v text)");
    CppSQLite3FormattedText sql;
    db.runUpdate(sql.format("insert into b values('%s')", reinterpret_cast<const char*>(codec.encoded())));
    CppSQLite3Query query = db.runQuery("select v from b");

    CppSQLite3BlobCodec stored;
    stored.setEncoded(reinterpret_cast<const unsigned char*>(query.columnText(0)));
    ASSERT_EQ(stored.rawLength(), static_cast<int>(blob.size()));
    EXPECT_EQ(std::memcmp(stored.raw(), blob.data(), blob.size()), 0);
}
