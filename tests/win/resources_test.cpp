// The resources inside Torvasel.exe: icon, bitmaps, version record and
// manifest, read from the program file as Windows reads them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/win/resource.h"
#include "tests/win/torvasel_program.h"

namespace {

#pragma pack(push, 2)
// One icon-group directory entry as stored in the resource: 14 bytes under 2-byte packing, with
// nId holding the resource ID of the image.
struct IconGroupEntry {
    BYTE bWidth, bHeight, bColorCount, bReserved;
    WORD wPlanes, wBitCount;
    DWORD dwBytesInRes;
    WORD nId;
};
// The header is followed by idCount entries; entries is declared with one element, and indexing
// past it reads on into the resource data.
struct IconGroup {
    WORD idReserved, idType, idCount;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// The version record's file version, as in "1.0.0.1".
std::string recordedFileVersion() {
    // A size of 0 means no version record or an unreadable file; the empty vector then makes the
    // function return "".
    std::vector<char> record(GetFileVersionInfoSizeA(kTorvaselProgram.c_str(), nullptr));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT nLength = 0;
    if (record.empty() ||
        !GetFileVersionInfoA(kTorvaselProgram.c_str(), 0, static_cast<DWORD>(record.size()), record.data()) ||
        !VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &nLength))
        return "";
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

class ResourcesTest : public testing::Test {
protected:
    // module is loaded by its member initializer before SetUp runs, so null here means the file
    // could not be mapped, and the assert stops the test before any lookup.
    void SetUp() override { ASSERT_NE(module, nullptr) << "cannot read " << kTorvaselProgram; }
    void TearDown() override { FreeLibrary(module); }

    // The pointer points into the mapped file and stays valid while module is loaded; null when
    // that type and ID are absent.
    const void* resource(LPCSTR szType, int nId) const {
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(nId), szType);
        return found != nullptr ? LockResource(LoadResource(module, found)) : nullptr;
    }

    // LOAD_LIBRARY_AS_DATAFILE maps the file only for reading resources, without running its code
    // or resolving its imports.
    HMODULE module = LoadLibraryExA(kTorvaselProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
};

// The sizes Windows picks from at 100 to 200 % and in Explorer's views; the
// largest is stored as PNG, as Windows expects of it.
TEST_F(ResourcesTest, IconHoldsTheSizesWindowsUsesAt32BitsPerPixel) {
    const auto* group = static_cast<const IconGroup*>(resource(RT_GROUP_ICON, IDI_TORVASEL));
    ASSERT_NE(group, nullptr);
    std::vector<int> sizes;
    for (int i = 0; i < group->idCount; ++i) {
        const IconGroupEntry& e = group->entries[i];
        // A width byte of 0 stands for 256, which does not fit in a BYTE.
        const int nSize = e.bWidth == 0 ? 256 : e.bWidth;
        sizes.push_back(nSize);
        SCOPED_TRACE(nSize);
        EXPECT_EQ(e.bHeight, e.bWidth);
        EXPECT_EQ(e.wBitCount, 32);
        const void* image = resource(RT_ICON, e.nId);
        ASSERT_NE(image, nullptr);
        // Only the 256 entry must start with the PNG signature; the others must be DIBs, whose
        // header gives the bit count.
        if (nSize == 256)
            EXPECT_EQ(std::string(static_cast<const char*>(image), 4), "\x89PNG");
        else
            EXPECT_EQ(static_cast<const BITMAPINFOHEADER*>(image)->biBitCount, 32);
    }
    // Sorting first makes the check independent of the order in which the entries are stored.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

TEST_F(ResourcesTest, BitmapsAreUncompressedWithFullPalettes) {
    const struct { int nId, nWidth, nHeight, nBits; } cases[] = {{IDB_LOGO, 180, 180, 8}, {IDB_PHOTO, 250, 166, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nId);
        const auto* header = static_cast<const BITMAPINFOHEADER*>(resource(RT_BITMAP, c.nId));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biWidth, c.nWidth);
        EXPECT_EQ(header->biHeight, c.nHeight);
        EXPECT_EQ(header->biBitCount, c.nBits);
        EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
        // The palette must name every colour the depth allows: 1 << 8 = 256 for the logo, 1 << 4 =
        // 16 for the photo.
        EXPECT_EQ(header->biClrUsed, 1u << c.nBits);
    }
}

// The logo stands on the About box's grey: its top left pixel is that grey.
TEST_F(ResourcesTest, LogoBackgroundIsTheAboutBoxGrey) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(resource(RT_BITMAP, IDB_LOGO));
    ASSERT_NE(header, nullptr);
    // In a bitmap resource the palette follows the header directly, and the pixel rows follow the
    // palette.
    const auto* palette = reinterpret_cast<const RGBQUAD*>(header + 1);
    const auto* pixels = reinterpret_cast<const BYTE*>(palette + header->biClrUsed);
    // Rows are padded to a multiple of 4 bytes, with one byte per pixel at 8 bits: a width of 180
    // gives a stride of 180.
    const LONG nStride = (header->biWidth + 3) & ~3;
    // The top left pixel is the first byte of the last stored row: (180 - 1) * 180 = 32220.
    const RGBQUAD corner = palette[pixels[(header->biHeight - 1) * nStride]];  // rows run bottom up
    EXPECT_EQ(RGB(corner.rgbRed, corner.rgbGreen, corner.rgbBlue), RGB(212, 208, 200));
}

TEST(VersionRecordTest, NamesTorvaselVersion11) {
    std::vector<char> record(GetFileVersionInfoSizeA(kTorvaselProgram.c_str(), nullptr));
    ASSERT_FALSE(record.empty());
    ASSERT_TRUE(GetFileVersionInfoA(kTorvaselProgram.c_str(), 0, static_cast<DWORD>(record.size()), record.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT nLength = 0;
    ASSERT_TRUE(VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &nLength));
    // MAKELONG takes the low word first: MS has 1 high and 0 low, LS has 0 high and 1 low, which
    // reads as 1.0.0.1.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(1, 0));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    const struct {
        const char* name;
        const char* value;
    } strings[] = {{"FileVersion", "1.1"},      {"ProductVersion", "1.1"},        {"FileDescription", "Torvasel"},
                   {"ProductName", "TORVASEL"}, {"InternalName", "Torvasel.exe"}, {"OriginalFilename", "Torvasel.exe"}};
    for (const auto& s : strings) {
        char* szValue = nullptr;
        // The string block is found by its language and code page key as stored, so the record
        // must use exactly this key.
        const std::string path = std::string("\\StringFileInfo\\042104B0\\") + s.name;
        ASSERT_TRUE(VerQueryValueA(record.data(), path.c_str(), reinterpret_cast<void**>(&szValue), &nLength))
            << s.name;
        EXPECT_STREQ(szValue, s.value) << s.name;
    }
}

// UTF-8 as the ANSI code page: Hangul on every locale of Windows 10 and later.
// The Windows it was made for (7, 8, 8.1, 10 and 11), scaled by the system's
// DPI, and the version of the record's numbers.
TEST_F(ResourcesTest, ManifestAsksForUtf8AndNoElevatedRights) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                               SizeofResource(module, found));
    const char* parts[] = {"level=\"asInvoker\"",
                           ">UTF-8</activeCodePage>",
                           ">true</dpiAware>",
                           "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",
                           "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",
                           "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",
                           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"};
    // These are plain substring searches, so the exact spelling and quoting of each part matters.
    for (const char* part : parts) EXPECT_NE(manifest.find(part), std::string::npos) << part;
    // The manifest identity must name the same four-part version as the version record, so
    // changing one without the other fails here.
    const std::string identity = "name=\"Torvasel\" version=\"" + recordedFileVersion() + "\"";
    EXPECT_NE(manifest.find(identity), std::string::npos) << identity;
}

}  // namespace
