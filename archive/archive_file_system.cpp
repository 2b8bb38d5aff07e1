#include "archive/archive_file_system.h"

#include <cstddef>  // the table header uses size_t without including it

#include "kit/system/file_call_table.h"

namespace {

int StartFileSystem() { return 0; }
void EndFileSystem() {}

}  // namespace

void InstallArchiveFileSystem() {
    // Until the archive-aware operations stand, the plain set serves every path.
    static kit::FileSystemProvider provider{StartFileSystem, EndFileSystem, nullptr};
    provider.table = kit::GetPlainFileCallTable();
    kit::RegisterDefaultFileSystem(&provider);
}
