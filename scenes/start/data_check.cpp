#include "scenes/start/data_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "archive/archive_reader.h"
#include "archive/archive_settings.h"
#include "archive/archive_source.h"
#include "frontend/records/replay_file.h"
#include "frontend/title.h"
#include "kit/system/file_call_table.h"
#include "kit/system/folder_listing.h"
#include "kit/system/log.h"

namespace {

constexpr char kDataFolder[] = "file";
// The parts of the data, each packed into an archive of its name or kept as a folder of plain files.
constexpr const char* kDataParts[] = {"graph", "mask", "sound"};

bool ArchiveOpens(const std::string& path) {
    ArchiveReaderState state;
    const bool opens = ArchiveOpenFileWithKeyInForce(&state, path.c_str()) == 0;
    ArchiveClose(&state);
    return opens;
}

// Whether the game's own file operations find the folder, from an archive or on disk.
bool FolderFound(const std::string& folder) {
    kit::FileInfo info;
    const kit::FindHandle find = kit::FileFindFirst((folder + "/*").c_str(), &info);
    if (find == -1) return false;
    kit::FileFindClose(find);
    return true;
}

// What stands in the way of reading path, which is there: the system's reason when it may not be read (nor,
// for a folder, entered); a file that may be read is no regular file.
std::string Unreadable(const std::string& what, const std::string& path, bool folder) {
    const std::string line = what + " cannot be read";
    if (faccessat(AT_FDCWD, path.c_str(), folder ? R_OK | X_OK : R_OK, AT_EACCESS) != 0) {
        std::string reason = std::generic_category().message(errno);
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
        return line + " (" + reason + ")";
    }
    return folder ? line : line + " (not a regular file)";
}

// Why a part of the data was found neither in its archive nor in its folder: what is there at either name
// cannot be read, or nothing is there.
std::string MissingPart(const std::string& archive, const std::string& part) {
    std::string problems;
    // The name the archive is opened by: its own, else its first twin but for case.
    if (const std::optional<std::string> name = kit::FindNameIgnoringCase(kDataFolder, archive)) {
        problems = Unreadable(archive, std::string(kDataFolder) + "/" + *name, false);
    }
    const std::string folder = std::string(kDataFolder) + "/" + part;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        problems += (problems.empty() ? "" : "; ") + Unreadable("the folder " + part, folder, true);
    }
    return problems.empty() ? "neither " + archive + " nor the folder " + part + " is there" : problems;
}

}  // namespace

std::string DescribeUnreadableData() {
    const std::filesystem::path folder = std::filesystem::current_path() / kDataFolder;
    std::error_code error;
    std::filesystem::directory_iterator listing(folder, error);
    if (error) return "cannot read the game data folder " + folder.string() + ": " + error.message();

    std::string problems;
    auto add = [&problems](const std::string& problem) { problems += (problems.empty() ? "" : "; ") + problem; };
    for (const std::string part : kDataParts) {
        const std::string archive = part + "." + ArchiveExtension();
        const std::string archivePath = std::string(kDataFolder) + "/" + archive;
        if (OpenArchiveFileSource(archivePath.c_str()) != nullptr) {
            if (!ArchiveOpens(archivePath)) add(archive + " cannot be read (damaged or cut short)");
        } else if (!FolderFound(std::string(kDataFolder) + "/" + part)) {
            add(MissingPart(archive, part));
        }
    }
    for (const std::string demo : Title::kDemoFiles) {
        const std::string name = demo.substr(sizeof kDataFolder);  // below the data folder
        ReplayHead head;
        switch (ReadReplayFile(demo, &head, nullptr)) {
            case ReplayStatus::kMissing: {
                std::error_code error;
                const bool there = std::filesystem::exists(std::filesystem::symlink_status(demo, error));
                add("the demo replay " + name + (there ? " cannot be read (not a regular file)" : " is not there"));
                break;
            }
            case ReplayStatus::kShortHead:
                add("the demo replay " + name + " cannot be read (cut short)");
                break;
            case ReplayStatus::kTooLarge:
                add("the demo replay " + name + " cannot be read (too large)");
                break;
            case ReplayStatus::kRead:
                break;
        }
    }
    if (problems.empty()) return "";
    return "cannot read all of the game data in " + folder.string() + ": " + problems;
}

void ReportUnreadableData() {
    const std::string line = DescribeUnreadableData();
    if (line.empty()) return;
    std::fprintf(stderr, "vorla: %s\n", line.c_str());
    kit::AppLogAdd("%c%s\n", std::toupper(static_cast<unsigned char>(line[0])), line.c_str() + 1);
}
