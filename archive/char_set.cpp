/*
 * Maps a code page to a character set, and scans strings one character at a time using CharLength
 * from the header, which decides whether a byte and the byte after it form one character.
 * GetMbCharKind and UpperCaseAscii both walk from the start of the string, because a byte's role
 * depends on every character before it.
 */
#include "archive/char_set.h"

#include "kit/system/ascii_case.h"

int CharSetForCodePage(uint32_t codePage) {
    switch (codePage) {
        case 932: return kCharSetShiftJis;
        case 936: return kCharSetSimplified;
        case 949: return kCharSetKorean;
        case 950: return kCharSetTraditional;
        case kCodePageUtf8: return kCharSetNone;
        default: return kCharSetArchiveDefault;
    }
}

int IsLeadByte(const char* p, int charSet) {
    const auto byte = static_cast<unsigned char>(*p);
    switch (charSet) {
        case kCharSetKorean:
        case kCharSetTraditional:
        case kCharSetSimplified:
            return byte >= 0x80 ? 1 : 0;
        case kCharSetNone:
            return 0;
        default:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 1 : 0;
    }
}

int GetMbCharKind(const char* s, int index, int charSet) {
    if (index < 0) return -1;
    int at = 0;
    while (s[at] != '\0') {
        const int length = CharLength(s + at, charSet);
        // In "\x82\xA0A" under Shift JIS, index 0 gives 1, index 1 gives 2 and index 2 gives 0.
        if (index == at) return length == 2 ? 1 : 0;
        if (length == 2 && index == at + 1) return 2;
        at += length;
    }
    return -1;
}

void UpperCaseAscii(char* text, int charSet) {
    for (char* p = text; *p != '\0';) {
        const int length = CharLength(p, charSet);
        if (length == 1) *p = kit::UpperAscii(*p);
        p += length;
    }
}
