// The blob codec: any bytes come back unchanged from their encoded text,
// which has no NUL and no quote; any text either decodes or is refused,
// never read or written beyond its bounds.
#include <cstring>

#include "db/blob_codec.h"
#include "db/exception.h"
#include "fuzz/fuzz_input.h"

namespace {

void checkRoundTrip(const unsigned char* pRaw, int n) {
    // Exactly the room the encoder asks for: AddressSanitizer sees a byte more.
    std::vector<unsigned char> encoded(static_cast<size_t>(n) + 3 * static_cast<size_t>(n) / 254 + 2);
    const int nText = encodeBlob(pRaw, n, encoded.data());
    const char* szText = reinterpret_cast<const char*>(encoded.data());
    require(nText == static_cast<int>(std::strlen(szText)), "the length given is the text's");
    require(std::strchr(szText, '\'') == nullptr, "no quote in the encoded text");

    std::vector<unsigned char> decoded(encoded.size());
    require(decodeBlob(encoded.data(), decoded.data()) == n, "as many bytes back");
    require(n == 0 || std::memcmp(decoded.data(), pRaw, static_cast<size_t>(n)) == 0, "the same bytes back");

    CppSQLite3BlobCodec holder;
    holder.setRaw(pRaw, n);
    require(std::strcmp(reinterpret_cast<const char*>(holder.encoded()), szText) == 0, "the holder encodes alike");
    CppSQLite3BlobCodec reader;
    reader.setEncoded(encoded.data());
    require(reader.rawLength() == n, "the holder decodes as many bytes");
    require(n == 0 || std::memcmp(reader.raw(), pRaw, static_cast<size_t>(n)) == 0, "the holder decodes alike");
}

// Any text, decoded in place: refused, or no longer than it was.
void checkAnyText(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();
    std::vector<unsigned char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    const int n = decodeBlob(buffer.data(), buffer.data());
    require(n == -1 || (!text.empty() && n <= static_cast<int>(text.size()) - 1), "decoding never grows");

    CppSQLite3BlobCodec holder;
    holder.setEncoded(reinterpret_cast<const unsigned char*>(text.c_str()));
    try {
        const int nRaw = holder.rawLength();
        require(nRaw == n, "the holder decodes as decodeBlob does");
        holder.encoded();
    } catch (const CppSQLite3Exception&) {
        require(n == -1, "only a malformed text is refused");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkRoundTrip(data, static_cast<int>(size));
    checkAnyText(data, size);
    return 0;
}
