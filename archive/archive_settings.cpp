/*
 * Keeps the process-wide archive extension and key string behind one mutex, so setters and getters
 * may run on different threads. ArchiveOpenFileWithKeyInForce copies the key string under the
 * lock, then opens the archive outside it.
 */
#include "archive/archive_settings.h"

#include <cstring>
#include <mutex>

namespace {

constexpr size_t kMaxExtensionLength = 63;
constexpr size_t kMaxKeyStringLength = 12;

std::mutex settingsMutex;
std::string extension;
bool keying = false;
std::string keyString;

}  // namespace

int SetArchiveExtension(const char* text) {
    std::lock_guard lock(settingsMutex);
    // Reading at most 64 characters tells an over-long extension from one of exactly 63 without
    // scanning further. An over-long or empty extension falls back to the default.
    const size_t length = text != nullptr ? strnlen(text, kMaxExtensionLength + 1) : 0;
    if (length == 0 || length > kMaxExtensionLength) {
        extension.clear();
    } else {
        extension.assign(text, length);
    }
    return 0;
}

int SetArchiveKeyString(const char* text) {
    std::lock_guard lock(settingsMutex);
    // keying is kept apart from keyString, so an empty string still turns keying on.
    keying = text != nullptr;
    keyString = keying ? std::string(text, strnlen(text, kMaxKeyStringLength)) : std::string();
    return 0;
}

std::string ArchiveExtension() {
    std::lock_guard lock(settingsMutex);
    return extension.empty() ? std::string(kDefaultArchiveExtension) : extension;
}

bool ArchiveKeyString(std::string* out) {
    std::lock_guard lock(settingsMutex);
    if (out != nullptr) *out = keyString;
    return keying;
}

int ArchiveOpenFileWithKeyInForce(ArchiveReaderState* state, const char* path, ArchiveRefusal* refusal) {
    std::string key;
    const bool keyed = ArchiveKeyString(&key);
    // key is a local copy, so its c_str stays valid through the open even if the setting changes
    // meanwhile.
    return ArchiveOpenFile(state, path, keyed ? key.c_str() : nullptr, refusal);
}
