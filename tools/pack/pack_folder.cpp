/*
 * Reads a folder into a PackNode tree, has BuildArchiveImage turn it into archive bytes, and
 * writes them under a temporary name that is then renamed over the target. It then opens the
 * result with the archive reader and compares each file with the tree. The tree read at the start
 * is both packed and checked, so the check compares against the bytes read then, not a second read
 * of the disk. Failures go through Fail, which sets error and gives false.
 */
#include "tools/pack/pack_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "archive/archive_stream.h"
#include "kit/system/file_time.h"

namespace {

// A folder k levels below the root is read at depth k, so a folder 65 levels down makes ReadFolder
// fail.
constexpr int kMaxDepth = 64;

bool Fail(std::string message, std::string* error) {
    *error = std::move(message);
    return false;
}

// Times are best effort: a failed statx leaves the node's times untouched, and created falls back
// to the write time when the file system gives no birth time.
void ReadTimes(const std::string& path, PackNode* node) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME | STATX_ATIME, &info) != 0) return;
    auto fileTime = [](const struct statx_timestamp& t) { return kit::FileTimeFromUnixTime(t.tv_sec, t.tv_nsec); };
    node->written = fileTime(info.stx_mtime);
    node->accessed = fileTime(info.stx_atime);
    node->created = (info.stx_mask & STATX_BTIME) != 0 ? fileTime(info.stx_btime) : node->written;
}

// An empty file gives true and no bytes; reaching end of file is not an error here, only a bad
// stream is.
bool ReadFile(const std::string& path, std::vector<uint8_t>* data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// symlink_status keeps links from being followed, and entries that are neither folders nor regular
// files are dropped. Iteration errors end the loop and are reported once after it; a subfolder's
// failure has already set error and is passed up as is.
bool ReadFolder(const std::filesystem::path& folder, int depth, PackNode* node, std::string* error) {
    if (depth > kMaxDepth) return Fail("folders nested too deeply under " + folder.string(), error);
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const std::filesystem::path path = it->path();
        const std::filesystem::file_status status = it->symlink_status(code);
        if (code) break;
        PackNode child;
        child.name = path.filename().string();
        ReadTimes(path.string(), &child);
        if (std::filesystem::is_directory(status)) {
            child.isFolder = true;
            if (!ReadFolder(path, depth + 1, &child, error)) return false;
        } else if (std::filesystem::is_regular_file(status)) {
            if (!ReadFile(path.string(), &child.data)) return Fail("cannot read " + path.string(), error);
        } else {
            continue;
        }
        node->children.push_back(std::move(child));
    }
    if (code) return Fail("cannot read the folder " + folder.string() + ": " + code.message(), error);
    return true;
}

bool VerifyFolder(ArchiveReaderState* state, const PackNode& folder, const std::string& prefix, std::string* error) {
    for (const PackNode& child : folder.children) {
        const std::string path = prefix + child.name;
        if (child.isFolder) {
            if (!VerifyFolder(state, child, path + "/", error)) return false;
            continue;
        }
        ArchiveStream stream;
        if (StreamOpen(&stream, state, path.c_str()) != 0) return Fail("the archive lacks " + path, error);
        // One byte more is asked for so that a longer stored file shows up: a 10-byte original
        // that reads back 11 bytes fails the comparison.
        std::vector<uint8_t> read(child.data.size() + 1);
        const size_t size = StreamRead(&stream, read.data(), read.size());
        StreamClose(&stream);
        if (size != child.data.size() || !std::equal(child.data.begin(), child.data.end(), read.begin())) {
            return Fail("the archive holds other bytes for " + path, error);
        }
    }
    return true;
}

// fclose is checked too, since buffered bytes may fail to reach the file only when they are
// flushed at close.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

std::optional<PackNode> ReadFolderTree(const std::string& folder, std::string* error) {
    PackNode root;
    root.isFolder = true;
    ReadTimes(folder, &root);
    if (!std::filesystem::is_directory(folder)) {
        Fail(folder + " is not a folder", error);
        return std::nullopt;
    }
    if (!ReadFolder(folder, 0, &root, error)) return std::nullopt;
    return root;
}

bool VerifyArchive(ArchiveReaderState* state, const PackNode& root, std::string* error) {
    return VerifyFolder(state, root, "", error);
}

bool PackFolder(const std::string& folder, const std::string& archivePath, const PackOptions& options,
                std::string* error) {
    const std::optional<PackNode> root = ReadFolderTree(folder, error);
    if (!root) return false;
    const std::optional<std::vector<uint8_t>> image = BuildArchiveImage(*root, options, error);
    if (!image) return false;

    // rename replaces archivePath in one step, so a failed write leaves any earlier archive as it
    // was; the temporary file is removed on either failure.
    const std::string temporary = archivePath + ".part";
    if (!WriteWhole(temporary, *image)) {
        std::remove(temporary.c_str());
        return Fail("cannot write " + temporary, error);
    }
    if (std::rename(temporary.c_str(), archivePath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return Fail("cannot replace " + archivePath, error);
    }

    ArchiveReaderState state;
    const char* keyString = options.keyString ? options.keyString->c_str() : nullptr;
    if (ArchiveOpenFile(&state, archivePath.c_str(), keyString) != 0) {
        return Fail("the game cannot open " + archivePath, error);
    }
    const bool same = VerifyArchive(&state, *root, error);
    ArchiveClose(&state);
    return same;
}

// Trailing slashes are dropped but a lone "/" is kept: "data/" with extension "dat" gives
// "data.dat".
std::string ArchivePathFor(const std::string& folder, const std::string& extension) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path + "." + extension;
}
