// The temporary file of one save, beside the file it is to replace. Each save makes its own, by exclusive
// creation under a name no other save uses (prefix.<process>.<count>), and holds a lock on it (flock) from
// its creation until it lets it go: so no save ever writes, removes or renames another save's file, however
// long that one takes. A temporary file no one holds is a leftover of a save that died.
#pragma once

#include <sys/types.h>

#include <string>

class TemporaryFile {
public:
    // Makes the file (mode less the umask), never through a link or over anything at a name. fd is -1 when
    // none could be made, with error the reason (EACCES or EPERM: the folder takes no new file).
    TemporaryFile(const std::string& prefix, mode_t mode);
    // Removes the file unless it was renamed, then lets go of it.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Renames the file over target (which it then replaces whole); false when it could not.
    bool RenameOver(const char* target);

    int fd = -1;
    int error = 0;

private:
    std::string name_;
    bool renamed_ = false;
};

// Removes the temporary files of prefix (the name itself, or prefix.<anything>) that no save holds: regular
// files only, each checked to be the very file that was found unheld, so a file a save has just made is
// never taken. Links and anything else under such a name are left alone.
void RemoveLeftoverTemporaries(const std::string& prefix);
