#include "scenes/start/data_check.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "archive/archive_reader.h"
#include "archive/archive_settings.h"
#include "archive/archive_source.h"
#include "frontend/records/replay_file.h"
#include "frontend/title.h"
#include "kit/system/file_call_table.h"
#include "kit/system/folder_listing.h"
#include "kit/system/log.h"
#include "kit/system/why_unreadable.h"

namespace {

constexpr char kDataFolder[] = "file";
// The parts of the data, each packed into an archive of its name or kept as a folder of plain files.
constexpr const char* kDataParts[] = {"graph", "mask", "sound"};

// Why the archive file at path is refused; nothing when it opens.
std::optional<std::string> ArchiveRefused(const std::string& path) {
    ArchiveReaderState state;
    ArchiveRefusal refusal = ArchiveRefusal::kUnreadable;
    const bool opens = ArchiveOpenFileWithKeyInForce(&state, path.c_str(), &refusal) == 0;
    ArchiveClose(&state);
    if (opens) return std::nullopt;
    if (refusal == ArchiveRefusal::kTableTooLarge) {
        return "its tables are too large for the bound of " + std::to_string(kMaxTableBlockSize >> 20) + " MiB";
    }
    return "damaged or cut short";
}

// Whether the game's own file operations find the folder, from an archive or on disk.
bool FolderFound(const std::string& folder) {
    kit::FileInfo info;
    const kit::FindHandle find = kit::FileFindFirst((folder + "/*").c_str(), &info);
    if (find == -1) return false;
    kit::FileFindClose(find);
    return true;
}

// The line for what, at path, which the game could not read: why it cannot be read; nothing when nothing is
// there.
std::optional<std::string> Unreadable(const std::string& what, const std::string& path, bool folder) {
    const std::optional<std::string> why = kit::WhyUnreadable(path, folder);
    if (!why) return std::nullopt;
    return what + " cannot be read" + (why->empty() ? "" : " (" + *why + ")");
}

// Why a part of the data was found neither in its archive nor in its folder: what is there at either name
// cannot be read, or nothing is there.
std::string MissingPart(const std::string& archive, const std::string& part) {
    std::optional<std::string> archiveLine;
    // The name the archive is opened by: its own, else its first twin but for case.
    if (const std::optional<std::string> name = kit::FindNameIgnoringCase(kDataFolder, archive)) {
        archiveLine = Unreadable(archive, std::string(kDataFolder) + "/" + *name, false);
    }
    const std::optional<std::string> folderLine =
        Unreadable("the folder " + part, std::string(kDataFolder) + "/" + part, true);
    if (archiveLine && folderLine) return *archiveLine + "; " + *folderLine;
    return archiveLine.value_or(folderLine.value_or("neither " + archive + " nor the folder " + part + " is there"));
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
            if (const std::optional<std::string> why = ArchiveRefused(archivePath)) {
                add(archive + " cannot be read (" + *why + ")");
            }
        } else if (!FolderFound(std::string(kDataFolder) + "/" + part)) {
            add(MissingPart(archive, part));
        }
    }
    for (const std::string demo : Title::kDemoFiles) {
        const std::string what = "the demo replay " + demo.substr(sizeof kDataFolder);  // below the data folder
        ReplayHead head;
        switch (ReadReplayFile(demo, &head, nullptr)) {
            case ReplayStatus::kMissing:
                add(Unreadable(what, demo, false).value_or(what + " is not there"));
                break;
            case ReplayStatus::kShortHead:
                add(what + " cannot be read (cut short)");
                break;
            case ReplayStatus::kTooLarge:
                add(what + " cannot be read (too large)");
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
