/*
 * Encodes interleaved float PCM as a constant-bit-rate MP3 with LAME. The samples are split into
 * left and right buffers in chunks of 8192 frames, encoded, and then the encoder is flushed. Any
 * error clears the output, so callers see empty bytes on failure.
 */
#include "tools/make_assets/sound_files.h"

#include <lame/lame.h>

namespace assets {

std::vector<uint8_t> EncodeMp3(const Pcm& pcm, int kilobitsPerSecond) {
    std::vector<uint8_t> out;
    if (pcm.channels != 1 && pcm.channels != 2) return out;
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) return out;
    lame_set_in_samplerate(lame, pcm.rate);
    // The same rate in and out means LAME does no resampling.
    lame_set_out_samplerate(lame, pcm.rate);
    lame_set_num_channels(lame, pcm.channels);
    lame_set_mode(lame, pcm.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kilobitsPerSecond);
    lame_set_quality(lame, 2);
    // With no VBR tag and no ID3 tag, the stream holds only audio frames.
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }

    const size_t frames = pcm.Frames();
    const size_t chunk = 8192;
    std::vector<float> left(chunk);
    std::vector<float> right(chunk);
    // Room for 1.25 × chunk + 7200 bytes, enough for one chunk's output or the flush.
    std::vector<unsigned char> buffer(chunk + chunk / 4 + 7200);
    bool ok = true;
    for (size_t done = 0; done < frames && ok; done += chunk) {
        // The last chunk may be short; e.g. 20000 frames go as 8192, 8192 and 3616.
        const size_t count = frames - done < chunk ? frames - done : chunk;
        for (size_t i = 0; i < count; ++i) {
            const size_t at = (done + i) * static_cast<size_t>(pcm.channels);
            left[i] = pcm.samples[at];
            // Mono input copies its one channel into both buffers.
            right[i] = pcm.channels == 2 ? pcm.samples[at + 1] : pcm.samples[at];
        }
        const int written = lame_encode_buffer_ieee_float(lame, left.data(), right.data(), static_cast<int>(count),
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) ok = false;
        else out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    if (ok) {
        // The flush emits the frames LAME still holds.
        const int written = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) ok = false;
        else out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    lame_close(lame);
    // A partial stream is dropped so that failure always shows as empty bytes.
    if (!ok) out.clear();
    return out;
}

}  // namespace assets
