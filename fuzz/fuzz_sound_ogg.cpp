// Hostile Ogg Vorbis files through the in-memory stream the mixer plays music from.
#include "fuzz/fuzz_sound_stream.h"
#include "kit/sound/ogg_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExerciseStream(kit::OpenOggStream, data, size);
    return 0;
}
