/*
 * Decodes Ogg Vorbis from memory through vorbisfile, which uses callbacks over a MemoryReader.
 * Open accepts only a seekable file with one or two channels, an allowed rate and at least one
 * frame. Read turns vorbisfile's separate channel arrays into interleaved stereo, copying a mono
 * channel to both sides. The destructor calls ov_clear only when ov_open_callbacks succeeded.
 */
#include "kit/sound/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "kit/sound/memory_reader.h"

namespace kit {
namespace {

// vorbisfile reads in items of size bytes, and the request is cut to the whole items left. With 10
// bytes left and size 4, 8 bytes are copied and 2 items are reported.
size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    // Whole items only.
    return reader->Read(buffer, std::min(count, reader->Left() / size) * size) / size;
}

// vorbisfile wants 0 on success and -1 on failure, not the new position.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    return static_cast<MemoryReader*>(source)->Seek(offset, whence) < 0 ? -1 : 0;
}

// The close callback in the table is null, because the bytes belong to reader_.
long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->position); }

class OggStream final : public PcmStream {
public:
    ~OggStream() override {
        if (open_) ov_clear(&file_);
    }

    bool Open(SoundBytes bytes) {
        reader_.bytes = std::move(bytes);
        const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        // On failure open_ stays false, so the destructor skips ov_clear.
        if (ov_open_callbacks(&reader_, &file_, nullptr, 0, callbacks) != 0) return false;
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        // ov_pcm_total and ov_pcm_seek both need a seekable file.
        if (!info || !ov_seekable(&file_)) return false;
        channels_ = info->channels;
        rate_ = static_cast<int>(info->rate);
        length_ = ov_pcm_total(&file_, -1);
        return (channels_ == 1 || channels_ == 2) && rate_ >= kMinSoundRate && rate_ <= kMaxSoundRate &&
               length_ > 0;
    }

    int Rate() const override { return rate_; }
    int64_t Length() const override { return length_; }

    int Read(float* stereoOut, int frameCount) override {
        int done = 0;
        int holes = 0;
        while (done < frameCount) {
            float** pcm = nullptr;
            int link = 0;
            const long got = ov_read_float(&file_, &pcm, frameCount - done, &link);
            // OV_HOLE marks a gap in the data. One Read skips up to kMaxHoles - 1 of them; the
            // next one ends the read like an error.
            if (got == OV_HOLE && ++holes < kMaxHoles) continue;
            if (got <= 0) break;
            // A later link of another shape than the first ends the sound.
            const vorbis_info* info = ov_info(&file_, link);
            if (!info || info->channels != channels_ || info->rate != rate_) break;
            for (long i = 0; i < got; ++i, ++done) {
                stereoOut[2 * done] = SafeSample(pcm[0][i]);
                // For stereo, pcm[channels_ - 1] is the second channel; for mono it is the same
                // channel as pcm[0]. SafeSample clamps each sample.
                stereoOut[2 * done + 1] = SafeSample(pcm[channels_ - 1][i]);
            }
        }
        return done;
    }

    // ov_pcm_seek gives 0 on success.
    bool Seek(int64_t frame) override { return ov_pcm_seek(&file_, frame) == 0; }
    uint64_t HeldBytes() const override { return reader_.bytes->size(); }

private:
    static constexpr int kMaxHoles = 64;
    MemoryReader reader_;
    OggVorbis_File file_{};
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
    int64_t length_ = 0;
};

}  // namespace

std::unique_ptr<PcmStream> OpenOggStream(SoundBytes bytes) {
    auto stream = std::make_unique<OggStream>();
    if (!stream->Open(std::move(bytes))) return nullptr;
    return stream;
}

}  // namespace kit
