// Takes what is written to standard error, by stdio or straight to the descriptor, in this process and in
// the children it starts, from construction until Text() (at most a pipe's buffer, 64 KiB). A pipe rather
// than a file, so that a limit on the size of the files a child writes leaves it alone.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

class StderrCapture {
public:
    StderrCapture() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        readEnd_ = ends[0];
        fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
    }
    ~StderrCapture() {
        Restore();
        close(readEnd_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Gives standard error back and returns what was written to it; call it once the children have ended.
    std::string Text() {
        Restore();
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(readEnd_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
        return text;
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    int readEnd_ = -1;
    int saved_ = -1;
};
