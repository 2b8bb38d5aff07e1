/*
 * Builds a search key from one path component, character by character. Only single-byte characters
 * are upper-cased, and every stored byte is added to a 16-bit parity that wraps on overflow.
 */
#include "archive/name_key.h"

#include "archive/archive_format.h"
#include "archive/char_set.h"
#include "kit/system/ascii_case.h"

bool MakeNameKey(const char* name, int charSet, ArchiveSearchKey* key, size_t* length) {
    *key = ArchiveSearchKey{};
    size_t at = 0;
    uint16_t parity = 0;
    while (name[at] != '\0' && !IsPathSeparator(name[at])) {
        const int charLength = CharLength(name + at, charSet);
        // The whole character is checked before it is copied, so a double-byte character that
        // would end past kMaxNameLength fails the key instead of being cut.
        if (at + charLength > kMaxNameLength) return false;
        for (int i = 0; i < charLength; ++i) {
            const char c = charLength == 1 ? kit::UpperAscii(name[at + i]) : name[at + i];
            key->name[at + i] = c;
            parity = static_cast<uint16_t>(parity + static_cast<unsigned char>(c));
        }
        at += charLength;
    }
    key->parity = parity;
    key->units = static_cast<uint16_t>(NameUnits(at));
    *length = at;
    return true;
}
