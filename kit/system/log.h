// The kit's log "Log.txt" in the working folder, made anew at every start. Each line is led by the
// milliseconds since the log was opened and a colon, then one tab per indentation level; a newline is
// written as CR LF. Nothing is written before the log is opened. Only our own file is written: a regular
// file with no other name (truncated), or one made at the start where nothing is. Anything else at the name
// (a link, a file with other names, a FIFO, a folder, a device) is left untouched, never followed nor waited
// on; then, as when "Log.txt" cannot be made, standard error says so once and takes the log's lines instead.
// When a line later cannot be written (a full disk), standard error says so once and takes that line and
// the rest; the game goes on.
#pragma once

namespace kit {

// Opens "Log.txt" in the current folder as above, or else standard error; called by the kit's start-up.
void LogOpen();
void LogClose();

// Appends raw text: 0, or -1 when nothing could be written.
int ErrorLogAdd(const char* text);
// printf-style text appended to the log, of any length; no newline is added. 0 or -1.
int AppLogAdd(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends raw text unless this call has appended the same text since the log was opened: for a fault
// met again and again (a file read at every visit of a scene) that is worth one line a run. 0 (also when
// the text was written before), or -1.
int LogAddOnce(const char* text);

// Raises (or lowers, never below 0) the indentation of the lines that follow.
void LogIndent(int delta);

}  // namespace kit
