/*
 * Builds sound files in memory for the sound tests. Tone gives interleaved float samples, which
 * MakeWav packs into a RIFF WAVE file of the given sample layout, MakeOgg encodes with libvorbis
 * into Ogg pages, and MakeMp3 encodes with LAME. WithOggLength then edits an encoded Ogg file so
 * that its last page claims a chosen length, recomputing that page's checksum so the file still
 * parses. Multi-byte header fields are written little-endian through Put.
 */
#include "tests/kit/sound/sound_fixtures.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kit::test {
namespace {

// Writes the low `bytes` bytes of value, least significant first: Put(out, 0x1234, 2) appends 0x34
// then 0x12.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Appends exactly four characters, with no terminator.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<float> Tone(int frames, int channels, int rate, double hertz, double amplitude) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        // Sample i is amplitude * sin(2π · hertz · i / rate); at 440 Hz and 44100 Hz one period
        // spans about 100 frames.
        const float v = static_cast<float>(amplitude * std::sin(2 * M_PI * hertz * i / rate));
        samples.push_back(v);
        // Only a channel count of 2 adds the negated second sample; any other count yields one
        // sample per frame.
        if (channels == 2) samples.push_back(-v);
    }
    return samples;
}

std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int channels, int rate, int bits, int formatTag) {
    std::vector<uint8_t> data;
    for (float s : samples) {
        // Clamping applies to the integer formats only; the float formats below store s as given.
        const double v = std::clamp<double>(s, -1.0, 1.0);
        // Format 3 with 32 bits stores floats; format 3 with any other width stores doubles.
        if (formatTag == 3 && bits == 32) {
            uint32_t raw;
            float f = s;
            std::memcpy(&raw, &f, 4);
            Put(data, raw, 4);
        } else if (formatTag == 3) {
            uint64_t raw;
            double d = s;
            std::memcpy(&raw, &d, 8);
            Put(data, raw, 8);
        } else if (bits == 8) {
            // 8-bit WAV is unsigned around 128: -1 gives 1, 0 gives 128, 1 gives 255.
            data.push_back(static_cast<uint8_t>(std::lround(v * 127) + 128));
        } else {
            // Full scale is 2^(bits-1) - 1, which is 32767 for 16 bits; a negative result cast
            // through int64_t keeps its two's complement low bytes for Put.
            const double scale = std::ldexp(1.0, bits - 1) - 1;
            Put(data, static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * scale))), bits / 8);
        }
    }
    std::vector<uint8_t> wav;
    PutTag(wav, "RIFF");
    // The RIFF size counts everything after this field: 4 for WAVE, 24 for the fmt chunk, 8 for
    // the data header, then the samples; 100 mono 16-bit samples give 236.
    Put(wav, 4 + 24 + 8 + data.size(), 4);
    PutTag(wav, "WAVE");
    PutTag(wav, "fmt ");
    Put(wav, 16, 4);
    Put(wav, formatTag, 2);
    Put(wav, channels, 2);
    Put(wav, rate, 4);
    // Byte rate, then block align: 44100 Hz stereo 16-bit gives 176400 and 4.
    Put(wav, rate * channels * bits / 8, 4);
    Put(wav, channels * bits / 8, 2);
    Put(wav, bits, 2);
    PutTag(wav, "data");
    Put(wav, data.size(), 4);
    wav.insert(wav.end(), data.begin(), data.end());
    return wav;
}

std::vector<uint8_t> MakeOgg(const std::vector<float>& samples, int channels, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bit rate at quality 0.4; the stream serial number below is fixed at 1.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) throw std::runtime_error("vorbis init");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_page page;
    // pageout hands out only full pages, while flush forces out whatever is queued; either way the
    // header is appended before the body.
    auto emit = [&](bool flush) {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    // The three header packets are flushed onto their own pages before any audio is queued.
    emit(true);

    // Samples are interleaved, but the encoder's buffer holds one array per channel, so each frame
    // is split across them.
    const int frames = static_cast<int>(samples.size()) / channels;
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[i * channels + c];
    }
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of input, so the encoder releases its last blocks and ends
    // the stream.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        // One finished block can yield several packets; pages go out as they fill.
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            emit(false);
        }
    }
    // The final flush writes the last partial page, which carries the stream's end position.
    emit(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Walks the page chain to its last page, sets that page's granule position to frames, and
// recomputes its CRC; the walk trusts each header, so the input must be whole pages, and it stops
// when fewer than 27 bytes remain.
std::vector<uint8_t> WithOggLength(std::vector<uint8_t> ogg, int64_t frames) {
    // Pages: "OggS", version, flags, granule position (8 bytes at 6), serial, sequence, CRC (4 bytes at 22),
    // segment count (at 26), the segment sizes, then the body.
    size_t last = 0;
    size_t length = 0;
    for (size_t at = 0; at + 27 <= ogg.size(); at += length) {
        const size_t segments = ogg[at + 26];
        // A page is 27 header bytes, one size byte per segment, then a body of the summed sizes;
        // after the loop, length holds the last page's size.
        length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += ogg[at + 27 + i];
        last = at;
    }
    // Granule position, little-endian at offset 6.
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(frames) >> (8 * i));
    // The CRC is computed with its own field zeroed.
    std::fill_n(ogg.begin() + static_cast<ptrdiff_t>(last + 22), 4, 0);
    uint32_t crc = 0;
    // CRC-32 with polynomial 0x04C11DB7, fed most significant bit first from 0 with no final
    // inversion, over the last page only.
    for (size_t i = last; i < last + length; ++i) {
        crc ^= static_cast<uint32_t>(ogg[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    // Stored little-endian at offset 22.
    for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return ogg;
}

std::vector<uint8_t> MakeMp3(const std::vector<float>& samples, int channels, int rate) {
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    // Mono for one channel, joint stereo otherwise, at 128 kbit/s.
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame init");
    const int frames = static_cast<int>(samples.size()) / channels;
    std::vector<float> left(frames), right(frames);
    for (int i = 0; i < frames; ++i) {
        // LAME's float input takes the 16-bit range, hence the 32767 scale; for mono, channels - 1
        // is 0, so the right array repeats the left.
        left[i] = samples[i * channels] * 32767.0f;
        right[i] = samples[i * channels + channels - 1] * 32767.0f;
    }
    // Room for encoding and flushing together: five quarters of the frame count plus 14400 bytes.
    std::vector<uint8_t> out(frames * 5 / 4 + 7200 * 2);
    int size = lame_encode_buffer_float(lame, left.data(), right.data(), frames, out.data(), static_cast<int>(out.size()));
    if (size < 0) throw std::runtime_error("lame encode");
    // The flush output is appended after the encoded frames.
    const int tail = lame_encode_flush(lame, out.data() + size, static_cast<int>(out.size()) - size);
    if (tail < 0) throw std::runtime_error("lame flush");
    out.resize(size + tail);
    // The first frame holds the encoder's delay and padding, so decoders can cut them.
    std::vector<uint8_t> tag(2880);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    // The tag frame overwrites the first frame, which LAME leaves for it; it is copied only when
    // one was made and it fits.
    if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag.data(), tagSize);
    lame_close(lame);
    return out;
}

}  // namespace kit::test
