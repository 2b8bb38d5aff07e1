/*
 * Writes the kit's log under one mutex, which guards the open FILE*, the start time, the
 * indentation, the line-start flag and the set of texts written once. LogOpen resets all of that
 * state. Each write stamps every new line with the milliseconds since the open and the
 * indentation. When a write fails, output moves to standard error, and if that fails too the log
 * stops.
 */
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
#include "kit/system/regular_file.h"

namespace kit {
namespace {

constexpr const char* kLogFileName = "Log.txt";

std::mutex g_mutex;
// null: not open, or stopped after standard error failed; stderr when Log.txt could not be opened or written
FILE* g_file = nullptr;
uint64_t g_openedAt = 0;
int g_indent = 0;
bool g_atLineStart = true;
std::set<std::string> g_writtenOnce;  // the texts LogAddOnce has written since the log was opened

void Stop() {
    if (g_file && g_file != stderr) fclose(g_file);
    g_file = nullptr;
}

bool Written(const std::string& text, FILE* file) {
    return fwrite(text.data(), 1, text.size(), file) == text.size() && fflush(file) == 0;
}

}  // namespace

void LogOpen() {
    std::lock_guard lock(g_mutex);
    // Closes any log already open, so opening again does not leak the previous file.
    Stop();
    std::string reason;
    g_file = OpenOwnFileToWrite(kLogFileName, &reason);
    if (!g_file) {
        fprintf(stderr, "%s cannot be opened (%s): the log goes to standard error\n", kLogFileName, reason.c_str());
        g_file = stderr;
    }
    g_openedAt = GetBackend().Milliseconds();
    g_indent = 0;
    g_atLineStart = true;
    // Texts written once are remembered only until the next open, so a reopened log can take them
    // again.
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
    // A clock reading earlier than the open is stamped 0 rather than wrapping the unsigned
    // difference.
    std::string linePrefix = std::to_string(now >= g_openedAt ? now - g_openedAt : 0) + ":";
    linePrefix.append(static_cast<size_t>(g_indent), '\t');

    std::string out;
    for (const char* c = text; *c; ++c) {
        // The prefix is added at the first character of a line, not after its newline.
        // g_atLineStart also outlives the call, so a line built over several calls gets one
        // prefix. Example: "a\nb" at 42 ms with indent 1 gives "42:\ta\r\n42:\tb".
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
    // A line Log.txt does not take goes to standard error, with the lines after it.
    while (!Written(out, g_file)) {
        const bool wasStandardError = g_file == stderr;
        // errno is saved before Stop, because fclose may change it.
        const int error = errno;
        Stop();
        // Standard error itself failed. g_file is now null, so every later write returns -1 at
        // once.
        if (wasStandardError) return -1;  // nowhere left to say anything
        fprintf(stderr, "%s cannot be written (%s): the rest of the log goes to standard error\n", kLogFileName,
                strerror(error));
        g_file = stderr;
    }
    return 0;
}

int AppLogAdd(const char* format, ...) {
    if (!format) return -1;
    va_list args;
    va_start(args, format);
    va_list sizing;
    // The sizing call consumes its own list, so args needs a separate copy for the real write.
    va_copy(sizing, args);
    int length = vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text;
    if (length >= 0) {
        // One byte more holds vsnprintf's terminator, which is cut off again afterwards.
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
        // If insert finds the text already there, it was written before, and the call reports
        // success without writing. The lock is released before ErrorLogAdd, which takes the same
        // non-recursive mutex.
        if (!g_writtenOnce.insert(text).second) return 0;
    }
    return ErrorLogAdd(text);
}

void LogIndent(int delta) {
    std::lock_guard lock(g_mutex);
    // Lowering by more than the current depth stops at 0.
    g_indent = std::max(0, g_indent + delta);
}

}  // namespace kit
