/*
 * Decodes a RIFF WAVE buffer into a PcmClip by walking its chunks. The fmt chunk fills a Format,
 * which Supported must accept. The first data chunk after it is converted sample by sample to 16
 * bits, and that ends the decode. Other chunks are skipped by their length plus padding. Sample
 * turns one stored sample of any accepted encoding into a float for SampleToInt16.
 */
#include "kit/sound/wav_decoder.h"

#include <cstring>

#include "kit/system/little_endian.h"

namespace kit {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// One sample as -1..1.
float Sample(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            uint32_t raw = LoadU32(p);
            std::memcpy(&v, &raw, 4);
            return SafeSample(v);
        }
        double v;
        uint64_t raw = LoadU64(p);
        std::memcpy(&v, &raw, 8);
        return SafeSample(static_cast<float>(v));
    }
    switch (f.bits) {
        // 8-bit PCM is unsigned around 128: byte 0 gives -1 and byte 255 gives 127/128.
        case 8: return (p[0] - 128) / 128.0f;
        case 16: return static_cast<int16_t>(LoadU16(p)) / 32768.0f;
        // The three bytes go to the top of a 32-bit word so the sign lands in bit 31; for example,
        // bytes 00 00 80 make 0x80000000, which is -2^31 and so -1.0.
        case 24: return static_cast<int32_t>((LoadU16(p) | uint32_t{p[2]} << 16) << 8) / 2147483648.0f;
        default: return static_cast<float>(static_cast<int32_t>(LoadU32(p)) / 2147483648.0);
    }
}

bool Supported(const Format& f) {
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.rate < static_cast<uint32_t>(kMinSoundRate) || f.rate > static_cast<uint32_t>(kMaxSoundRate)) return false;
    // blockAlign must be exactly one frame of samples (4 for 16-bit stereo). Together with the bit
    // sizes accepted below, this also keeps it above zero for the division by blockAlign in
    // DecodeWav.
    if (f.blockAlign != f.channels * f.bits / 8) return false;
    if (f.tag == kFormatPcm) return f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    if (f.tag == kFormatFloat) return f.bits == 32 || f.bits == 64;
    return false;
}

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, int64_t maxFrames, PcmClip* out, bool* tooLong) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    Format format;
    bool haveFormat = false;
    size_t pos = 12;
    // pos never passes size, since that is checked after each step, so size - pos cannot wrap.
    while (size - pos >= 8) {
        const uint8_t* chunk = data + pos;
        const size_t body = pos + 8;
        const size_t length = LoadU32(chunk + 4);
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) return false;
            const uint8_t* p = data + body;
            format.tag = LoadU16(p);
            format.channels = LoadU16(p + 2);
            format.rate = LoadU32(p + 4);
            format.blockAlign = LoadU16(p + 12);
            format.bits = LoadU16(p + 14);
            if (format.tag == kFormatExtensible) {
                // The real format is the first two bytes of the sub-format identifier.
                if (length < 40 || available < 40) return false;
                format.tag = LoadU16(p + 24);
            }
            haveFormat = Supported(format);
            if (!haveFormat) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk met before any fmt chunk cannot be read.
            if (!haveFormat) return false;
            const size_t bytes = length < available ? length : available;
            const int64_t frames = static_cast<int64_t>(bytes / format.blockAlign);
            if (frames > maxFrames && tooLong) *tooLong = true;
            if (frames == 0 || frames > maxFrames) return false;
            const int sampleBytes = format.bits / 8;
            out->rate = static_cast<int>(format.rate);
            out->channels = format.channels;
            out->samples.resize(static_cast<size_t>(frames) * format.channels);
            const uint8_t* p = data + body;
            for (size_t i = 0; i < out->samples.size(); ++i, p += sampleBytes) {
                // 16-bit integer PCM is copied exactly; every other format goes through a float
                // first.
                out->samples[i] = format.bits == 16 && format.tag == kFormatPcm ? static_cast<int16_t>(LoadU16(p))
                                                                                : SampleToInt16(Sample(p, format));
            }
            return true;
        }
        // A chunk other than data that claims more bytes than remain fails the decode instead of
        // being skipped.
        if (length > available) return false;
        pos = body + length + (length & 1);  // chunks are padded to an even size
        if (pos > size) return false;
    }
    // Reached when no data chunk follows fmt before fewer than 8 bytes are left for a chunk
    // header.
    return false;
}

}  // namespace kit
