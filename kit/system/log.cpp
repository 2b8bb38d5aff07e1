#include "kit/system/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "kit/backend/backend.h"

namespace kit {
namespace {

constexpr const char* kLogFileName = "Log.txt";

std::mutex g_mutex;
FILE* g_file = nullptr;  // null: not open, or stopped after a failed write; stderr when Log.txt could not be opened
uint64_t g_openedAt = 0;
int g_indent = 0;
bool g_atLineStart = true;
std::set<std::string> g_writtenOnce;  // the texts LogAddOnce has written since the log was opened

void Stop() {
    if (g_file && g_file != stderr) fclose(g_file);
    g_file = nullptr;
}

}  // namespace

void LogOpen() {
    std::lock_guard lock(g_mutex);
    Stop();
    g_file = fopen(kLogFileName, "wb");
    if (!g_file) {
        fprintf(stderr, "%s cannot be opened (%s): the log goes to standard error\n", kLogFileName, strerror(errno));
        g_file = stderr;
    }
    g_openedAt = GetBackend().Milliseconds();
    g_indent = 0;
    g_atLineStart = true;
    g_writtenOnce.clear();
}

void LogClose() {
    std::lock_guard lock(g_mutex);
    Stop();
}

int ErrorLogAdd(const char* text) {
    std::lock_guard lock(g_mutex);
    if (!g_file || !text) return -1;
    uint64_t now = GetBackend().Milliseconds();
    std::string linePrefix = std::to_string(now >= g_openedAt ? now - g_openedAt : 0) + ":";
    linePrefix.append(static_cast<size_t>(g_indent), '\t');

    std::string out;
    for (const char* c = text; *c; ++c) {
        if (g_atLineStart) {
            out += linePrefix;
            g_atLineStart = false;
        }
        if (*c == '\n') {
            out += "\r\n";
            g_atLineStart = true;
        } else {
            out += *c;
        }
    }
    if (fwrite(out.data(), 1, out.size(), g_file) != out.size() || fflush(g_file) != 0) {
        Stop();  // a log that cannot be written stops quietly
        return -1;
    }
    return 0;
}

int AppLogAdd(const char* format, ...) {
    if (!format) return -1;
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    int length = vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text;
    if (length >= 0) {
        text.resize(static_cast<size_t>(length) + 1);
        vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return length < 0 ? -1 : ErrorLogAdd(text.c_str());
}

int LogAddOnce(const char* text) {
    if (!text) return -1;
    {
        std::lock_guard lock(g_mutex);
        if (!g_file) return -1;
        if (!g_writtenOnce.insert(text).second) return 0;
    }
    return ErrorLogAdd(text);
}

void LogIndent(int delta) {
    std::lock_guard lock(g_mutex);
    g_indent = std::max(0, g_indent + delta);
}

}  // namespace kit
