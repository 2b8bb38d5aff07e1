#include "archive/name_key.h"

#include "archive/archive_format.h"
#include "archive/char_set.h"

bool MakeNameKey(const char* name, int charSet, ArchiveSearchKey* key, size_t* length) {
    *key = ArchiveSearchKey{};
    size_t at = 0;
    uint16_t parity = 0;
    while (name[at] != '\0' && !IsPathSeparator(name[at])) {
        const int charLength = CharLength(name + at, charSet);
        if (at + charLength > kMaxNameLength) return false;
        for (int i = 0; i < charLength; ++i) {
            char c = name[at + i];
            if (charLength == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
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
