// The platform's code-page conversion, as the text functions use it. Windows
// builds get the real kernel32 functions; elsewhere a small stand-in of our
// own (code_page_posix.cpp) behaves the same way for the code pages the
// program meets: the ANSI code page (949 unless a test selects another,
// 1252 for instance) and UTF-8.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
typedef unsigned int UINT;
typedef unsigned long DWORD;
typedef int BOOL;
typedef unsigned char BYTE;
typedef char16_t WCHAR;

#define CP_ACP 0u
#define CP_UTF8 65001u
#define MB_ERR_INVALID_CHARS 0x8u

// Both return the number of units written (or, with a destination size of 0,
// the number needed), a length of -1 meaning "up to and including the
// terminator". They return 0 for a source length of 0, a destination too
// small for the whole result, or an unknown code page. Characters the target
// cannot represent become its default character ('?'); malformed UTF-8
// becomes U+FFFD, or fails the call with MB_ERR_INVALID_CHARS, the one flag
// supported (for UTF-8 only).
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, WCHAR* dest, int destLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceLength, char* dest, int destLength,
                        const char* defaultChar, BOOL* usedDefaultChar);
// Whether the byte starts a two-byte character of the code page (CP_ACP
// meaning the ANSI code page): 0x81..0xFE under 949, never under 1252 or 65001.
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);
UINT GetACP();

// Test hook: the code page that CP_ACP stands for (949, 1252 or 65001).
void setAnsiCodePage(UINT codePage);
#endif
