/*
 * Encodes interleaved float PCM into an in-memory Ogg Vorbis stream with libvorbis VBR at the
 * given quality and Ogg serial. The call sets up the info, comment, dsp, block and stream states
 * in that order. It writes the three header packets onto their own flushed pages, then feeds
 * samples in chunks and drains blocks through analysis and the bitrate manager into packets and
 * pages. An empty final write ends the stream, and a last flush emits the remaining pages before
 * the states are cleared. If encoder setup fails, the result is an empty vector.
 */
#include "tools/make_assets/sound_files.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace assets {

namespace {

// An Ogg page as stored is its header bytes followed directly by its body bytes.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const Pcm& pcm, float quality, int serial) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // A nonzero result means libvorbis rejects this channel count, rate and quality; only info
    // exists at that point, so only info is cleared.
    if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    // The identification, comment and setup headers are flushed to pages before any audio, because
    // Vorbis needs audio to start on a new page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Feed the samples in chunks; an empty write marks the end of the stream.
    const size_t frames = pcm.Frames();
    // Frames per write: 10000 frames go in as 4096, 4096 and 1808, then one final write of 0.
    const size_t chunk = 4096;
    size_t done = 0;
    for (;;) {
        const size_t count = frames - done < chunk ? frames - done : chunk;
        if (count > 0) {
            // The analysis buffer is planar, one array per channel, so the loop de-interleaves:
            // frame done + i, channel c is read at (done + i) * channels + c.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                const size_t at = (done + i) * static_cast<size_t>(pcm.channels);
                for (int c = 0; c < pcm.channels; ++c) buffer[c][i] = pcm.samples[at + static_cast<size_t>(c)];
            }
            done += count;
        }
        // A count of 0 tells the encoder the input has ended, so it emits the final blocks and the
        // end-of-stream mark. The loop breaks only after this pass has drained them.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        // blockout returns 1 while a full block is ready; each block passes through the bitrate
        // manager before packets come out.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            // pageout returns only full pages; whatever is still buffered is flushed after the
            // loop.
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Clears the states in the reverse order of their set-up.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace assets
