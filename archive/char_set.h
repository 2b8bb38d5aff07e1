// Double-byte character rules for paths and archive names. Wherever a path is scanned, upper-cased or cut,
// a lead byte and the byte after it are one character: the second byte is never a separator and is never
// upper-cased.
#pragma once

#include <cstdint>

enum CharSet : int {
    kCharSetArchiveDefault = 0,  // archives without a code page: lead bytes 0x81-0x9F, 0xE0-0xFC
    kCharSetShiftJis = 1,        // code page 932: lead bytes 0x81-0x9F, 0xE0-0xFC
    kCharSetKorean = 2,          // code page 949: every byte from 0x80 leads
    kCharSetTraditional = 3,     // code page 950: every byte from 0x80 leads
    kCharSetSimplified = 4,      // code page 936: every byte from 0x80 leads
    kCharSetNone = 5,            // UTF-8 (code page 65001) and Linux paths: no lead bytes at all
};

inline constexpr uint32_t kCodePageUtf8 = 65001;

// The character set of the names in a version-4 archive with this code page.
int CharSetForCodePage(uint32_t codePage);

// 1 when the byte at p starts a double-byte character, else 0.
int IsLeadByte(const char* p, int charSet);

// The kind of the byte at index of s: 0 a single-byte character, 1 a lead byte, 2 the second byte of a
// double-byte character, -1 when the string ends before index.
int GetMbCharKind(const char* s, int index, int charSet);

// Length of the character at p: 2 for a lead byte followed by a byte other than the terminator, else 1
// (a lead byte before the terminator stands alone, so scans stop at the terminator).
inline int CharLength(const char* p, int charSet) {
    return IsLeadByte(p, charSet) && p[1] != '\0' ? 2 : 1;
}

// Upper-cases a to z in place, leaving double-byte characters and bytes from 0x80 alone.
void UpperCaseAscii(char* text, int charSet);

// Both separators cut paths, in archives and on disk.
inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
