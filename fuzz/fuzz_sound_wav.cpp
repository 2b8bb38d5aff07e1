// Hostile WAV files: the parser must refuse or decode them without reading outside the bytes.
#include <cstddef>
#include <cstdint>

#include "kit/sound/pcm_stream.h"
#include "kit/sound/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kit::PcmClip clip;
    if (kit::DecodeWav(data, size, int64_t{1} << 20, &clip)) {
        kit::ClipStream stream(std::make_shared<kit::PcmClip>(std::move(clip)));
        float frames[2 * 256];
        while (stream.Read(frames, 256) > 0) {
        }
    }
    return 0;
}
