/*
 * Tests the sound decoders on WAV, Ogg and MP3 bytes built in memory by the test fixtures.
 * DecodeWav fills a PcmClip of 16-bit samples, and OpenSoundStream gives a PcmStream that reports
 * Rate and Length and reads or seeks by frame. DecodeSoundClip decodes a whole file for effects.
 * Headers that are broken, truncated or out of limits must be refused, and damaged audio data must
 * not crash the reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kit/sound/sound_decoder.h"
#include "kit/sound/wav_decoder.h"
#include "tests/kit/sound/sound_fixtures.h"

namespace kit {
namespace {

using test::MakeMp3;
using test::MakeOgg;
using test::MakeWav;
using test::Tone;

// Decoders take shared ownership of the bytes, which are const.
SoundBytes Share(std::vector<uint8_t> bytes) { return std::make_shared<const std::vector<uint8_t>>(std::move(bytes)); }

// Read returns a count of frames, and each frame is two floats, so 2 * got floats are appended.
// Reading stops at 0 or a negative result. Streams always come out as two channels, even from a
// mono source.
std::vector<float> ReadAll(PcmStream& stream) {
    std::vector<float> out;
    std::vector<float> chunk(2 * 1000);
    for (int got; (got = stream.Read(chunk.data(), 1000)) > 0;) out.insert(out.end(), chunk.begin(), chunk.begin() + 2 * got);
    return out;
}

// Root mean square over the half-open range [from, to), which must not be empty.
double Rms(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / (to - from));
}

struct WavCase {
    const char* name;
    int bits;
    int formatTag;
    int channels;
    double tolerance;  // of a decoded sample against the source
};

class WavVariants : public testing::TestWithParam<WavCase> {};

TEST_P(WavVariants, DecodeToTheSourceSamples) {
    const WavCase& c = GetParam();
    const std::vector<float> source = Tone(300, c.channels, 22050, 441, 0.8);
    PcmClip clip;
    const std::vector<uint8_t> wav = MakeWav(source, c.channels, 22050, c.bits, c.formatTag);
    ASSERT_TRUE(DecodeWav(wav.data(), wav.size(), kMaxClipFrames, &clip));
    EXPECT_EQ(clip.rate, 22050);
    EXPECT_EQ(clip.channels, c.channels);
    ASSERT_EQ(clip.Frames(), 300);
    for (size_t i = 0; i < source.size(); ++i) {
        // Clip samples are 16-bit integers, so dividing by 32768 compares them with the float
        // source. The 8-bit case gets 0.01 because its step of 1/128 is coarser.
        ASSERT_NEAR(clip.samples[i] / 32768.0, source[i], c.tolerance) << "sample " << i;
    }
}

// Format tag 1 is integer PCM and tag 3 is IEEE float. The name field becomes each test's suffix.
INSTANTIATE_TEST_SUITE_P(Layouts, WavVariants,
                         testing::Values(WavCase{"u8_mono", 8, 1, 1, 0.01}, WavCase{"s16_mono", 16, 1, 1, 1e-4},
                                         WavCase{"s16_stereo", 16, 1, 2, 1e-4}, WavCase{"s24_stereo", 24, 1, 2, 1e-4},
                                         WavCase{"s32_mono", 32, 1, 1, 1e-4}, WavCase{"f32_stereo", 32, 3, 2, 1e-4},
                                         WavCase{"f64_mono", 64, 3, 1, 1e-4}),
                         [](const testing::TestParamInfo<WavCase>& info) { return info.param.name; });

TEST(WavDecoder, SkipsOtherChunksWithTheirPaddingAndReadsExtensibleFormat) {
    std::vector<uint8_t> wav = MakeWav(Tone(100, 2, 8000, 400, 0.5), 2, 8000, 16, 1);
    // An odd-sized "LIST" chunk (padded to even) between the format and the data.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk begins after a 16-byte fmt chunk. The 3-byte LIST body is
    // padded with one zero, so 12 bytes are inserted.
    wav.insert(wav.begin() + 36, std::begin(list), std::end(list));
    PcmClip clip;
    ASSERT_TRUE(DecodeWav(wav.data(), wav.size(), kMaxClipFrames, &clip));
    EXPECT_EQ(clip.Frames(), 100);

    // The extensible form: a 40-byte format whose sub-format starts with the PCM tag.
    std::vector<uint8_t> ext = MakeWav(Tone(100, 1, 8000, 400, 0.5), 1, 8000, 16, 1);
    // The fmt size becomes 40 and the tag 0xFFFE, the extensible form. Of the 24 extra bytes, the
    // first two give the extension size 22, and the sub-format begins at byte 8.
    ext[16] = 40;
    ext[20] = 0xFE;
    ext[21] = 0xFF;
    std::vector<uint8_t> extra(24, 0);
    extra[0] = 22;  // size of the extension
    extra[8] = 1;   // sub-format: PCM
    ext.insert(ext.begin() + 36, extra.begin(), extra.end());
    ASSERT_TRUE(DecodeWav(ext.data(), ext.size(), kMaxClipFrames, &clip));
    EXPECT_EQ(clip.Frames(), 100);
}

TEST(WavDecoder, ReadsATruncatedDataChunkAsFarAsItGoes) {
    std::vector<uint8_t> wav = MakeWav(Tone(100, 2, 8000, 400, 0.5), 2, 8000, 16, 1);
    // Each stereo 16-bit frame is 4 bytes. Cutting 41 bytes from 100 frames leaves 89 whole frames
    // plus 3 stray bytes, which are dropped.
    wav.resize(wav.size() - 41);  // 10 whole frames and one byte gone
    PcmClip clip;
    ASSERT_TRUE(DecodeWav(wav.data(), wav.size(), kMaxClipFrames, &clip));
    EXPECT_EQ(clip.Frames(), 89);
}

TEST(WavDecoder, RefusesWhatItCannotPlay) {
    const std::vector<uint8_t> good = MakeWav(Tone(50, 1, 8000, 400, 0.5), 1, 8000, 16, 1);
    struct Broken {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;  // written at offset
    };
    // Each case overwrites one field of the canonical 44-byte header: RIFF at 0, WAVE at 8, fmt at
    // 12, fmt size at 16, tag at 20, channels at 22, rate at 24, block size at 32, bits at 34,
    // data size at 40.
    const Broken cases[] = {
        {"not RIFF", 0, {'R', 'I', 'F', 'X'}},
        {"not WAVE", 8, {'A', 'V', 'I', ' '}},
        {"no format before the data", 12, {'f', 'a', 't', ' '}},
        {"unknown format tag", 20, {2, 0}},
        {"three channels", 22, {3, 0}},
        {"rate zero", 24, {0, 0, 0, 0}},
        {"block size not channels x bytes", 32, {4, 0}},
        {"12-bit samples", 34, {12, 0}},
        {"empty data", 40, {0, 0, 0, 0}},
        {"chunk longer than the file before the data", 16, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Broken& c : cases) {
        std::vector<uint8_t> wav = good;
        std::copy(c.bytes.begin(), c.bytes.end(), wav.begin() + static_cast<long>(c.offset));
        PcmClip clip;
        EXPECT_FALSE(DecodeWav(wav.data(), wav.size(), kMaxClipFrames, &clip)) << c.what;
    }
    // Every length short of the full 44-byte header is refused.
    for (size_t size = 0; size < 44; ++size) {
        PcmClip clip;
        EXPECT_FALSE(DecodeWav(good.data(), size, kMaxClipFrames, &clip)) << "cut to " << size;
    }
    PcmClip clip;
    // A 50-frame clip with a limit of 49 frames is refused, not cut short.
    EXPECT_FALSE(DecodeWav(good.data(), good.size(), 49, &clip)) << "longer than allowed";
}

TEST(OggDecoder, DecodesAToneWithItsLengthAndSeeks) {
    for (int channels : {1, 2}) {
        const std::vector<float> source = Tone(44100, channels, 44100, 440, 0.5);
        auto stream = OpenSoundStream(Share(MakeOgg(source, channels, 44100)));
        ASSERT_TRUE(stream) << channels;
        EXPECT_EQ(stream->Rate(), 44100);
        EXPECT_EQ(stream->Length(), 44100);
        const std::vector<float> all = ReadAll(*stream);
        ASSERT_EQ(all.size(), 2u * 44100);
        // A sine of amplitude 0.5 has an RMS of 0.5/√2, about 0.354. The window of floats 2000 to
        // 80000 leaves out the edges of the 88200 floats.
        EXPECT_NEAR(Rms(all, 2000, 80000), 0.5 / std::sqrt(2.0), 0.02);
        if (channels == 2) {
            // The test expects the right channel to be the negative of the left, so a swapped or
            // merged channel pair would fail.
            EXPECT_NEAR(all[2 * 1000 + 1], -all[2 * 1000], 0.02);
        }

        // After Seek to frame 22050, ten frames, which are 20 floats, must match the full read at
        // that frame.
        ASSERT_TRUE(stream->Seek(22050));
        float frame[2 * 10];
        ASSERT_EQ(stream->Read(frame, 10), 10);
        for (int i = 0; i < 20; ++i) EXPECT_NEAR(frame[i], all[2 * 22050 + i], 1e-4);
    }
}

TEST(Mp3Decoder, DecodesAToneWithItsLengthAndSeeks) {
    const std::vector<float> source = Tone(22050, 2, 44100, 440, 0.5);
    auto stream = OpenSoundStream(Share(MakeMp3(source, 2, 44100)));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Rate(), 44100);
    // The MP3 length may differ from the source by up to one MPEG frame of 1152 samples.
    EXPECT_NEAR(static_cast<double>(stream->Length()), 22050, 1152);
    const std::vector<float> all = ReadAll(*stream);
    // Reading to the end yields exactly Length frames.
    ASSERT_EQ(static_cast<int64_t>(all.size()), 2 * stream->Length());
    EXPECT_NEAR(Rms(all, 4000, 30000), 0.5 / std::sqrt(2.0), 0.03);

    ASSERT_TRUE(stream->Seek(10000));
    float frame[2 * 10];
    ASSERT_EQ(stream->Read(frame, 10), 10);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(frame[i], all[2 * 10000 + i], 1e-3);

    // A mono file comes out as two equal channels.
    auto mono = OpenSoundStream(Share(MakeMp3(Tone(11025, 1, 22050, 300, 0.5), 1, 22050)));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Rate(), 22050);
    const std::vector<float> both = ReadAll(*mono);
    // A mono MP3 is duplicated exactly into both channels.
    for (size_t i = 0; i < both.size(); i += 2) ASSERT_EQ(both[i], both[i + 1]);
}

TEST(SoundDecoder, EffectsDecodeWholeToSixteenBitClips) {
    const std::vector<float> source = Tone(4410, 1, 44100, 440, 0.5);
    for (const auto& bytes : {MakeWav(source, 1, 44100, 16, 1), MakeOgg(source, 1, 44100), MakeMp3(source, 1, 44100)}) {
        auto clip = DecodeSoundClip(Share(bytes));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->rate, 44100);
        EXPECT_NEAR(static_cast<double>(clip->Frames()), 4410, 1152);
    }
}

TEST(SoundDecoder, BrokenFilesGiveNothing) {
    const std::vector<float> source = Tone(8000, 2, 44100, 440, 0.5);
    const std::vector<uint8_t> ogg = MakeOgg(source, 2, 44100);
    const std::vector<uint8_t> mp3 = MakeMp3(source, 2, 44100);
    // The cases are: empty bytes, a bare Ogg capture pattern, Ogg headers cut to 200 bytes, 5000
    // zero bytes, the first 3 MP3 bytes, and a RIFF/WAVE header with no chunks.
    const std::vector<std::vector<uint8_t>> broken = {
        {},
        {'O', 'g', 'g', 'S'},
        std::vector<uint8_t>(ogg.begin(), ogg.begin() + 200),  // headers cut short
        std::vector<uint8_t>(5000, 0),
        std::vector<uint8_t>(mp3.begin(), mp3.begin() + 3),
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        EXPECT_FALSE(OpenSoundStream(Share(broken[i]))) << "case " << i;
        EXPECT_FALSE(DecodeSoundClip(Share(broken[i]))) << "case " << i;
    }
    // Damage in the middle of the audio data: decoding carries on or stops, but never fails badly.
    for (const std::vector<uint8_t>& good : {ogg, mp3}) {
        std::vector<uint8_t> damaged = good;
        // 300 bytes from the middle are XORed. The stream may or may not open, and if it does it
        // is read to the end.
        for (size_t i = good.size() / 2; i < good.size() / 2 + 300; ++i) damaged[i] ^= 0x5A;
        if (auto stream = OpenSoundStream(Share(damaged))) ReadAll(*stream);
    }
}

}  // namespace
}  // namespace kit
