#include "app/core/romanize.h"

#include "app/core/text.h"
#include "db/query.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

struct FreeBlock {
    void operator()(char* block) const { std::free(block); }
};
using Block = std::unique_ptr<char, FreeBlock>;

// Room for a pair's text in the ANSI code page: 8 bytes and two NULs.
constexpr int kPairTextSize = 10;

Block copyOf(const char* text) {
    const size_t size = std::strlen(text) + 1;
    Block copy(static_cast<char*>(std::malloc(size)));
    if (copy) std::memcpy(copy.get(), text, size);
    return copy;
}

}  // namespace

char* romanize(const char* szGloss, CppSQLite3Query& pairs) {
    Block working = copyOf(szGloss);
    if (!working) return nullptr;
    char srh[kPairTextSize];
    char srr[kPairTextSize];
    for (; !pairs.atEnd(); pairs.advance()) {
        const bool fits =
            utf8ToAnsi(pairs.columnText(0), srh, kPairTextSize) && utf8ToAnsi(pairs.columnText(1), srr, kPairTextSize);
        // A pair whose Hangul does not occur would only copy the text. The
        // search is string_view's: under Wine, the C library's strstr made
        // the walk over a long gloss three times as slow.
        if (!fits || srh[0] == '\0' || std::string_view(working.get()).find(srh) == std::string_view::npos) continue;
        Block next(replaceAll(working.get(), srh, srr));
        if (!next) return nullptr;
        working = std::move(next);
    }
    return working.release();
}
