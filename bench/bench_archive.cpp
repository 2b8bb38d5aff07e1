// The archive format against zlib on the game's data: decoding throughput of our packed entries against zlib's
// inflate of the same files (deflated at level 6), the packed sizes of both, and the time to load every file
// at start-up from archives against plain files; the time to open archives made to slow opening down; and
// the time to open an archive and look up every file of its one folder, against the folder's size.
//
// The data is the generated game data of the run folder beside the benchmark's folder (run/file); without it,
// synthetic files that resemble the game's images and sounds stand in.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/archive_file_system.h"
#include "archive/archive_reader.h"
#include "archive/archive_settings.h"
#include "archive/packed_data.h"
#include "tests/tools/pack/shared_name_archive.h"
#include "tools/pack/archive_compressor.h"
#include "tools/pack/archive_writer.h"
#include "tools/pack/pack_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct DataFile {
    std::string path;  // relative to the data folder ("graph/back.png")
    Bytes bytes;
    Bytes packed;
    Bytes deflated;
};

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Uncompressed pictures (a backdrop with soft bands and stars, sprite sheets) and 16-bit sounds.
std::vector<DataFile> SyntheticData() {
    std::vector<DataFile> files;
    for (int sheet = 0; sheet < 4; ++sheet) {
        Bytes pixels;
        const int width = 512;
        const int height = 128 + 64 * sheet;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int cx = x % 64 - 32;
                const int cy = y % 64 - 32;
                const int r = cx * cx + cy * cy;
                const bool ring = r > 300 - sheet * 40 && r < 600 + (x / 64) * 40;
                const uint8_t glow = ring ? static_cast<uint8_t>(255 - (r / 4) % 200) : 0;
                pixels.insert(pixels.end(), {glow, static_cast<uint8_t>(glow / 2), static_cast<uint8_t>(glow / 3)});
            }
        }
        files.push_back({"graph/sheet" + std::to_string(sheet) + ".bmp", pixels, {}, {}});
    }
    Bytes backdrop;
    uint32_t star = 12345;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            star = star * 1103515245 + 12345;
            const uint8_t base = static_cast<uint8_t>(20 + y / 24);
            const uint8_t value = (star >> 24) == 0 ? 255 : base;
            backdrop.insert(backdrop.end(), {value, base, static_cast<uint8_t>(base + 30)});
        }
    }
    files.push_back({"graph/back.bmp", backdrop, {}, {}});
    for (int effect = 0; effect < 5; ++effect) {
        Bytes samples;
        const int count = 22050 * (1 + effect % 3);
        for (int i = 0; i < count; ++i) {
            const double envelope = std::exp(-3.0 * i / count);
            const double tone = std::sin(i * (0.05 + 0.02 * effect)) + 0.3 * std::sin(i * 0.31);
            const auto sample = static_cast<int16_t>(9000.0 * envelope * tone);
            samples.push_back(static_cast<uint8_t>(sample));
            samples.push_back(static_cast<uint8_t>(sample >> 8));
        }
        files.push_back({"sound/se" + std::to_string(effect) + ".wav", samples, {}, {}});
    }
    return files;
}

fs::path GameDataFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path().parent_path() / "run" / "file";
}

std::vector<DataFile> LoadData() {
    const fs::path folder = GameDataFolder();
    std::vector<DataFile> files;
    if (!folder.empty() && fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            // The run folder's own archives stand beside the files they hold.
            if (entry.is_regular_file() && entry.path().extension() != std::string(".") + kGameArchiveExtension) {
                files.push_back({fs::relative(entry.path(), folder).string(), ReadBytes(entry.path()), {}, {}});
            }
        }
    }
    if (files.empty()) files = SyntheticData();
    for (DataFile& file : files) {
        file.packed = PackArchiveData(file.bytes);
        uLongf size = compressBound(file.bytes.size());
        file.deflated.resize(size);
        compress2(file.deflated.data(), &size, file.bytes.data(), file.bytes.size(), 6);
        file.deflated.resize(size);
    }
    return files;
}

const std::vector<DataFile>& Data() {
    static const std::vector<DataFile> data = LoadData();
    return data;
}

// Which files a benchmark uses: 0 every file, 1 only those that our format packs smaller than stored (the
// ones an archive keeps packed: uncompressed pictures and sounds).
std::vector<const DataFile*> Selection(int64_t which) {
    std::vector<const DataFile*> files;
    for (const DataFile& file : Data()) {
        if (which == 0 || file.packed.size() < file.bytes.size()) files.push_back(&file);
    }
    return files;
}

void SizeCounters(benchmark::State& state, const std::vector<const DataFile*>& files) {
    double raw = 0;
    double packed = 0;
    double deflated = 0;
    for (const DataFile* file : files) {
        raw += static_cast<double>(file->bytes.size());
        packed += static_cast<double>(std::min(file->packed.size(), file->bytes.size()));
        deflated += static_cast<double>(std::min(file->deflated.size(), file->bytes.size()));
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["raw_KiB"] = raw / 1024;
    state.counters["packed_KiB"] = packed / 1024;
    state.counters["zlib6_KiB"] = deflated / 1024;
}

// Times decode(file, out) over the selected files, out sized to the file's bytes beforehand; decode gives
// how many bytes it wrote.
template <class Decode>
void TimeDecoding(benchmark::State& state, Decode decode) {
    const std::vector<const DataFile*> files = Selection(state.range(0));
    Bytes out;
    size_t bytes = 0;
    for (auto _ : state) {
        for (const DataFile* file : files) {
            out.resize(file->bytes.size());
            bytes += decode(*file, out);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    SizeCounters(state, files);
}

void BM_DecodeArchiveData(benchmark::State& state) {
    TimeDecoding(state, [](const DataFile& file, Bytes& out) {
        benchmark::DoNotOptimize(DecodeArchiveData(file.packed.data(), file.packed.size(), out.data(), out.size()));
        return out.size();
    });
}
BENCHMARK(BM_DecodeArchiveData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_InflateZlib(benchmark::State& state) {
    TimeDecoding(state, [](const DataFile& file, Bytes& out) {
        uLongf size = out.size();
        benchmark::DoNotOptimize(uncompress(out.data(), &size, file.deflated.data(), file.deflated.size()));
        return static_cast<size_t>(size);
    });
}
BENCHMARK(BM_InflateZlib)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A run folder with the data as plain files under file/, or as one archive per folder of file/ ("graph.dat"
// beside where "graph" would be), as the game loads them.
class LoadFolder {
public:
    explicit LoadFolder(bool archives) {
        char folder[] = "/tmp/vorla_bench_archive_XXXXXX";
        root_ = mkdtemp(folder);
        const fs::path plain = root_ / "plain";
        for (const DataFile& file : Data()) WriteBytes(plain / file.path, file.bytes);
        for (const fs::directory_entry& entry : fs::directory_iterator(plain)) {
            const fs::path target = root_ / "file" / entry.path().filename();
            if (!archives) {
                fs::create_directories(target.parent_path());
                fs::rename(entry.path(), target);
                continue;
            }
            std::string error;
            fs::create_directories(target.parent_path());
            const std::string archive = ArchivePathFor(target.string(), kGameArchiveExtension);
            PackFolder(entry.path().string(), archive, PackOptions{}, &error);
        }
        fs::remove_all(plain);
    }
    ~LoadFolder() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

void LoadEverything(benchmark::State& state, bool archives) {
    const LoadFolder folder(archives);
    const fs::path previous = fs::current_path();
    fs::current_path(folder.root());
    SetArchiveExtension(kGameArchiveExtension);
    SetArchiveKeyString(kArchiveKeyString);
    Bytes buffer;
    size_t bytes = 0;
    for (auto _ : state) {
        // Each round starts as the game does: no archive open yet.
        ArcFsInit();
        for (const DataFile& file : Data()) {
            const std::string path = "file/" + file.path;
            const kit::FileHandle handle = ArcFileOpen(path.c_str(), 0, 1, 0);
            ArcFileSeek(handle, 0, 2);
            buffer.resize(static_cast<size_t>(std::max<int64_t>(ArcFileTell(handle), 0)));
            ArcFileSeek(handle, 0, 0);
            if (ArcFileRead(buffer.data(), buffer.size(), 1, handle) != 1 && !buffer.empty()) {
                state.SkipWithError(("cannot load " + path).c_str());
            }
            ArcFileClose(handle);
            bytes += buffer.size();
        }
        ArcFsTerm();
    }
    fs::current_path(previous);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Opening an archive whose files all share one name entry (range 0 entries, range 1 the name's units): the
// check of the tables must cost no more than the table block, however the entries share their names.
void BM_OpenSharedNameArchive(benchmark::State& state) {
    const Bytes image = fixtures::SharedNameArchive(static_cast<uint32_t>(state.range(0)),
                                                    static_cast<uint16_t>(state.range(1)));
    for (auto _ : state) {
        ArchiveReaderState archive;
        benchmark::DoNotOptimize(ArchiveOpenMemory(&archive, image.data(), image.size(), kArchiveKeyString));
        ArchiveClose(&archive);
    }
    state.SetBytesProcessed(static_cast<int64_t>(image.size() * state.iterations()));
}
// 2 MiB: the longest name a look-up can match; the name of 65,535 units; 16 MiB of the longest matchable name.
BENCHMARK(BM_OpenSharedNameArchive)
    ->Args({47615, 256})
    ->Args({35746, 65535})
    ->Args({381250, 256})
    ->Unit(benchmark::kMillisecond);

// An archive whose root holds `files` empty pictures, as a start-up that loads a folder of them finds it.
struct WideFolder {
    std::vector<std::string> names;
    Bytes image;
};

WideFolder MakeWideFolder(size_t files) {
    WideFolder folder;
    PackNode root;
    root.isFolder = true;
    for (size_t i = 0; i < files; ++i) {
        folder.names.push_back("pic" + std::to_string(i) + ".png");
        PackNode file;
        file.name = folder.names.back();
        root.children.push_back(std::move(file));
    }
    std::string error;
    folder.image = BuildArchiveImage(root, PackOptions{}, &error).value_or(Bytes{});
    return folder;
}

// Opening the archive and looking up each of its files once, in listing order, as the start-up does: the
// rate of look-ups (items per second, opening included) stays flat as the folder grows when a look-up
// does not walk the folder.
void BM_LookUpEveryFileOfAFolder(benchmark::State& state) {
    const WideFolder folder = MakeWideFolder(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        ArchiveReaderState archive;
        if (ArchiveOpenMemory(&archive, folder.image.data(), folder.image.size(), kArchiveKeyString) != 0) {
            state.SkipWithError("the archive does not open");
            break;
        }
        for (const std::string& name : folder.names) {
            if (!FindFileEntry(archive, name.c_str())) state.SkipWithError(("cannot find " + name).c_str());
        }
        ArchiveClose(&archive);
    }
    state.SetItemsProcessed(static_cast<int64_t>(folder.names.size()) * state.iterations());
}
BENCHMARK(BM_LookUpEveryFileOfAFolder)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

void BM_LoadFromArchives(benchmark::State& state) { LoadEverything(state, true); }
BENCHMARK(BM_LoadFromArchives)->Unit(benchmark::kMillisecond);

void BM_LoadFromPlainFiles(benchmark::State& state) { LoadEverything(state, false); }
BENCHMARK(BM_LoadFromPlainFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
