/*
 * Turns catalogue entries into file bytes and writes them to disk. Pictures and sounds draw from
 * an Rng seeded by the entry's name, so an entry's bytes depend on that entry alone. EncodeAsset
 * chooses the encoder from the format. WriteAll spreads the entries over at most eight threads,
 * which take indices from a shared atomic counter and record failures under a mutex.
 */
#include "tools/make_assets/generate.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "tools/make_assets/image_files.h"
#include "tools/make_assets/noise.h"
#include "tools/make_assets/sound_files.h"

namespace assets {

namespace {

// The Vorbis quality for music and the constant MP3 bit rate for effects.
constexpr float kMusicQuality = 0.3f;
constexpr int kEffectKilobits = 128;

}  // namespace

Canvas RenderPicture(const Asset& asset) {
    const bool transparent = asset.format == Format::PngRgba;
    // Transparent entries start fully clear and all others start opaque black, so anything the
    // recipe leaves unpainted keeps that colour.
    Canvas canvas(asset.width, asset.height, transparent ? Colour{0, 0, 0, 0} : Colour{0, 0, 0, 1});
    // Seeding by name makes a picture repeatable and independent of which other entries were
    // rendered before it.
    Rng rng(NameSeed(asset.name));
    if (asset.paint != nullptr) asset.paint(canvas, rng);
    return canvas;
}

Pcm RenderSound(const Asset& asset) {
    Rng rng(NameSeed(asset.name));
    return asset.render != nullptr ? asset.render(rng) : Pcm{};
}

std::vector<uint8_t> EncodeAsset(const Asset& asset) {
    switch (asset.format) {
        case Format::PngRgb:
            return EncodePng(RenderPicture(asset).ToRgb8(), asset.width, asset.height, 3);
        case Format::PngRgba:
            return EncodePng(RenderPicture(asset).ToRgba8(), asset.width, asset.height, 4);
        case Format::Bmp:
            return EncodeBmp(RenderPicture(asset).ToRgb8(), asset.width, asset.height);
        case Format::Wav:
            return EncodeWav(RenderSound(asset));
        case Format::Ogg:
            // The stream serial comes from the name, so it never changes between runs.
            return EncodeOggVorbis(RenderSound(asset), kMusicQuality, static_cast<int>(NameSeed(asset.name) & 0x7FFFFFFF));
        case Format::Mp3:
            return EncodeMp3(RenderSound(asset), kEffectKilobits);
    }
    // Reached only for a value outside the enum; the empty result makes WriteAll report "cannot
    // encode".
    return {};
}

bool WriteAll(const std::filesystem::path& root, std::string& error) {
    // The files are independent, so several threads make them at once; each file's bytes depend on its
    // entry alone, never on the order. The first failure stops the work.
    const std::span<const Asset> assets = Catalogue();
    // Shared by all workers: the next index to claim, a stop flag, and the messages, which are
    // guarded by the mutex.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failures;
    std::vector<std::string> messages;
    auto work = [&] {
        // From the end of the table: the sounds, the longest jobs, start first.
        for (size_t i = next++; i < assets.size() && !failed; i = next++) {
            const Asset& asset = assets[assets.size() - 1 - i];
            const std::filesystem::path path = root / RelativePath(asset);
            const std::vector<uint8_t> bytes = EncodeAsset(asset);
            std::error_code ec;
            // The error code is ignored; if the folder is missing, the open or the write below
            // fails and is reported as "cannot write".
            std::filesystem::create_directories(path.parent_path(), ec);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            out.close();
            if (bytes.empty() || !out) {
                failed = true;
                const std::lock_guard<std::mutex> lock(failures);
                messages.push_back((bytes.empty() ? "cannot encode " : "cannot write ") + path.string());
            }
        }
    };
    // hardware_concurrency may return 0, so the count is clamped to between 1 and 8.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    // The calling thread also works, so only count − 1 threads are started.
    work();
    for (std::thread& thread : threads) thread.join();
    if (messages.empty()) return true;
    // Sorting picks the same message whatever the thread timing, when several files fail.
    std::sort(messages.begin(), messages.end());
    error = messages.front();
    return false;
}

}  // namespace assets
