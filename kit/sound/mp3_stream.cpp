/*
 * Decodes an MP3 held in memory through mpg123, which pulls its input from a MemoryReader through
 * read and seek callbacks. Open initialises the library once per process, limits the output to
 * signed 16-bit stereo, opens the bytes, checks the format and rate, scans for the exact length
 * and seeks back to frame 0. Read then turns 16-bit chunks into float frames. The stream owns both
 * the bytes and the mpg123 handle, and the destructor closes and deletes the handle.
 */
#include "kit/sound/mp3_stream.h"

#include <mpg123.h>

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "kit/sound/memory_reader.h"

namespace kit {
namespace {

// mpg123's read callback; the reader cannot fail, so this gives the bytes copied, 0 at the end.
ssize_t ReadMemory(void* source, void* buffer, size_t count) {
    return static_cast<ssize_t>(static_cast<MemoryReader*>(source)->Read(buffer, count));
}

// mpg123's seek callback; gives the new position, or -1 with the position kept for a place outside
// the bytes.
off_t SeekMemory(void* source, off_t offset, int whence) {
    return static_cast<off_t>(static_cast<MemoryReader*>(source)->Seek(offset, whence));
}

class Mp3Stream final : public PcmStream {
public:
    ~Mp3Stream() override {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    bool Open(SoundBytes bytes) {
        static std::once_flag initialised;
        std::call_once(initialised, [] { mpg123_init(); });
        reader_.bytes = std::move(bytes);
        handle_ = mpg123_new(nullptr, nullptr);
        if (!handle_) return false;
        // MPG123_FORCE_STEREO makes a mono file decode as two equal channels, so the single stereo
        // format allowed below covers mono files too.
        mpg123_param(handle_, MPG123_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_GAPLESS, 0);
        // 16-bit stereo at whatever rate the file has.
        mpg123_format_none(handle_);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i) mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
        // The reader must be installed before mpg123_open_handle, which passes &reader_ to both
        // callbacks; reader_ must stay at the same address for as long as the handle lives.
        if (mpg123_replace_reader_handle(handle_, ReadMemory, SeekMemory, nullptr) != MPG123_OK) return false;
        if (mpg123_open_handle(handle_, &reader_) != MPG123_OK) return false;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return false;
        // A rate outside kMinSoundRate..kMaxSoundRate refuses the file even though the decoder
        // accepted it.
        if (channels != 2 || encoding != MPG123_ENC_SIGNED_16 || rate < kMinSoundRate || rate > kMaxSoundRate) return false;
        rate_ = static_cast<int>(rate);
        // mpg123_scan reads through the whole file so that mpg123_length gives an exact frame
        // count; Seek(0) then returns to the start for Read.
        if (mpg123_scan(handle_) != MPG123_OK) return false;
        length_ = mpg123_length(handle_);
        return length_ > 0 && Seek(0);
    }

    int Rate() const override { return rate_; }
    int64_t Length() const override { return length_; }

    // Each pass asks for at most kChunkFrames frames at 4 bytes each; frameCount 3000 gives passes
    // of 1152, 1152 and 696. Dividing by 32768 maps -32768 to -1 and 32767 to just under 1.
    int Read(float* stereoOut, int frameCount) override {
        int done = 0;
        while (done < frameCount) {
            const size_t want = std::min<size_t>(frameCount - done, kChunkFrames);
            size_t bytes = 0;
            const int result = mpg123_read(handle_, chunk_, want * 4, &bytes);
            const int frames = static_cast<int>(bytes / 4);
            for (int i = 0; i < frames * 2; ++i) stereoOut[2 * done + i] = chunk_[i] / 32768.0f;
            done += frames;
            // A new format with the same rate and layout keeps reading; any other result than OK,
            // or a pass with no frames, ends the read with the frames done so far.
            if (result == MPG123_NEW_FORMAT && CheckFormat()) continue;
            if (result != MPG123_OK || frames == 0) break;
        }
        return done;
    }

    // mpg123_seek gives the offset it reached, so the seek succeeds only when that offset equals
    // the frame asked for.
    bool Seek(int64_t frame) override { return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) == frame; }
    uint64_t HeldBytes() const override { return reader_.bytes->size(); }

private:
    // A change of rate in the middle ends the sound.
    bool CheckFormat() {
        long rate = 0;
        int channels = 0, encoding = 0;
        return mpg123_getformat(handle_, &rate, &channels, &encoding) == MPG123_OK && rate == rate_ &&
               channels == 2 && encoding == MPG123_ENC_SIGNED_16;
    }

    // The number of frames one MPEG-1 Layer III frame decodes to.
    static constexpr size_t kChunkFrames = 1152;
    MemoryReader reader_;
    mpg123_handle* handle_ = nullptr;
    int rate_ = 0;
    int64_t length_ = 0;
    int16_t chunk_[kChunkFrames * 2] = {};
};

}  // namespace

// When Open fails the partly opened stream is destroyed here, and its destructor releases any
// handle it made.
std::unique_ptr<PcmStream> OpenMp3Stream(SoundBytes bytes) {
    auto stream = std::make_unique<Mp3Stream>();
    if (!stream->Open(std::move(bytes))) return nullptr;
    return stream;
}

}  // namespace kit
