// The kit's log "Log.txt" in the working folder, made anew at every start. Each line is led by the
// milliseconds since the log was opened and a colon, then one tab per indentation level; a newline is
// written as CR LF. Nothing is written before the log is opened.
#pragma once

namespace kit {

// Opens (truncates) "Log.txt" in the current folder; called by the kit's start-up.
void LogOpen();
void LogClose();

// Appends raw text.
int ErrorLogAdd(const char* text);
// printf-style text appended to the log; no newline is added.
int AppLogAdd(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Indentation level of the lines that follow.
void LogIndent(int delta);

}  // namespace kit
