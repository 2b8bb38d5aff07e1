// Decoded sound as the mixer consumes it: a stream of stereo float frames at the sound's own rate, able to
// jump to any frame. Decoders give streams; effects are decoded whole into a clip of 16-bit samples at load
// and read back through a clip stream, one per voice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

class PcmStream {
public:
    virtual ~PcmStream() = default;
    virtual int Rate() const = 0;        // frames per second
    virtual int64_t Length() const = 0;  // frames in the whole sound
    // Fills stereoOut with up to frameCount interleaved stereo frames, each sample within -1..1; gives the
    // number of frames written, 0 at the end (or where the data stops being decodable).
    virtual int Read(float* stereoOut, int frameCount) = 0;
    // Moves to a frame within 0..Length(); false when the stream cannot get there.
    virtual bool Seek(int64_t frame) = 0;
    // The memory the stream plays from: decoded samples, or the encoded file it decodes as it goes.
    virtual uint64_t HeldBytes() const = 0;
};

// Rates a sound may have; anything else is refused as broken.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 384000;

// Whole decoded sound: interleaved 16-bit samples, one or two channels.
struct PcmClip {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    uint64_t Bytes() const { return samples.size() * sizeof(int16_t); }
};

class ClipStream final : public PcmStream {
public:
    explicit ClipStream(std::shared_ptr<const PcmClip> clip) : clip_(std::move(clip)) {}
    int Rate() const override { return clip_->rate; }
    int64_t Length() const override { return clip_->Frames(); }
    int Read(float* stereoOut, int frameCount) override;
    bool Seek(int64_t frame) override;
    uint64_t HeldBytes() const override { return clip_->Bytes(); }

private:
    std::shared_ptr<const PcmClip> clip_;
    int64_t position_ = 0;
};

// Reads a stream from its current position to the end into a clip; null when it gives no frame at all or
// more than maxFrames.
std::shared_ptr<const PcmClip> DecodeToClip(PcmStream& stream, int64_t maxFrames);

// A decoder's sample brought into -1..1 (NaN to 0), so nothing a hostile file decodes to can upset the mix.
inline float SafeSample(float value) {
    if (value > 1.0f) return 1.0f;
    if (value < -1.0f) return -1.0f;
    return value == value ? value : 0.0f;
}

// A -1..1 sample as 16 bits, rounded to the nearest step.
inline int16_t SampleToInt16(float value) {
    const float scaled = SafeSample(value) * 32767.0f;
    return static_cast<int16_t>(scaled < 0 ? scaled - 0.5f : scaled + 0.5f);
}

}  // namespace kit
