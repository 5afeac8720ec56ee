/*
 * Synthesises a sine wave and encodes it through FFmpeg into a sound file. writeTone picks the
 * encoder by file extension, setUp opens codec, file and resampler, and then each block of samples
 * is generated, converted to the codec's sample format, sent to the encoder and drained into the
 * file. Writer holds all the FFmpeg objects and frees them on every way out.
 */
#include "writers/ToneFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <memory>
#include <vector>

namespace samplewriters {

namespace {

// The match is case-sensitive and takes the text from the last dot, so "tone.MP3" or a path
// without a dot gives null.
const char* encoderFor(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto ext = dot == std::string::npos ? std::string() : path.substr(dot);
    if (ext == ".m4a") return "aac";
    if (ext == ".mp3") return "libmp3lame";
    if (ext == ".ogg") return "libvorbis";
    return nullptr;
}

// Owns the FFmpeg objects of one output file, except stream, which belongs to format. It must not
// be copied, since both copies would free the same objects.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Set once the output file is open, so that the destructor closes only what was opened.
    bool opened = false;

    // Works after a setUp that stopped half way, because the free functions accept pointers that
    // are still null. The file is closed before format goes, as its handle is stored there.
    ~Writer() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        if (format) {
            if (opened) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Moves the packets the encoder has ready into the file; none being ready yet is normal and
    // not a failure.
    bool drain() {
        while (avcodec_receive_packet(codec, packet) == 0) {
            // The encoder counts in samples, while the container may have chosen its own time unit
            // when the header was written.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
        return true;
    }
};

// The order matters: codec flags before the codec opens, stream parameters copied after it, and
// the file opened before the header. On false, the caller's Writer cleans up.
bool setUp(Writer& w, const std::string& path, const AVCodec* encoder, int rate) {
    if (avformat_alloc_output_context2(&w.format, nullptr, nullptr, path.c_str()) < 0) return false;
    w.stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    if (!w.stream || !w.codec) return false;
    // Takes the first format the encoder lists, or planar float when it lists none.
    w.codec->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    w.codec->sample_rate = rate;
    w.codec->bit_rate = 96000;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&w.codec->ch_layout, &stereo);
    // One tick is one sample, so a frame's timestamp is simply the index of its first sample.
    w.codec->time_base = AVRational{1, rate};
    // Some containers keep the codec's setup data in their header instead of the stream; the
    // encoder has to know that when it opens.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.codec, encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(w.stream->codecpar, w.codec) < 0) return false;
    w.stream->time_base = w.codec->time_base;
    if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    w.opened = true;
    if (avformat_write_header(w.format, nullptr) < 0) return false;
    // Both sides share rate and layout, so only the sample format changes and the sample count
    // stays the same.
    if (swr_alloc_set_opts2(&w.resampler, &w.codec->ch_layout, w.codec->sample_fmt, rate, &stereo, AV_SAMPLE_FMT_FLT,
                            rate, 0, nullptr) < 0 ||
        swr_init(w.resampler) < 0) {
        return false;
    }
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    return w.frame && w.packet;
}

}  // namespace

bool writeTone(const std::string& path, double seconds, double frequency, double amplitude, int rate) {
    const char* name = encoderFor(path);
    const AVCodec* encoder = name ? avcodec_find_encoder_by_name(name) : nullptr;
    if (!encoder) return false;
    Writer w;
    if (!setUp(w, path, encoder, rate)) return false;
    // Encoders with a fixed frame size need blocks of just that size; 0 means that they take any,
    // and 1024 is used.
    const int chunk = w.codec->frame_size > 0 ? w.codec->frame_size : 1024;
    const auto total = static_cast<int64_t>(seconds * rate);
    std::vector<float> tone(static_cast<size_t>(chunk) * 2);
    for (int64_t at = 0; at < total; at += chunk) {
        // The last block may be shorter: half a second at 44100 is 22050 samples, which is 21
        // blocks of 1024 and one of 546.
        const int count = static_cast<int>(std::min<int64_t>(chunk, total - at));
        for (int i = 0; i < count; ++i) {
            // The phase comes from the position in the whole tone, not in the block, so the wave
            // runs on without a click between blocks.
            const auto value =
                static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * static_cast<double>(at + i) / rate));
            tone[static_cast<size_t>(i) * 2] = value;
            tone[static_cast<size_t>(i) * 2 + 1] = value;
        }
        // The encoder may still hold the previous buffer, so every pass drops the reference and
        // allocates a new one. Unref also clears the fields, which must be set again before the
        // allocation.
        av_frame_unref(w.frame);
        w.frame->nb_samples = count;
        w.frame->format = w.codec->sample_fmt;
        w.frame->sample_rate = rate;
        av_channel_layout_copy(&w.frame->ch_layout, &w.codec->ch_layout);
        if (av_frame_get_buffer(w.frame, 0) < 0) return false;
        const auto* in = reinterpret_cast<const uint8_t*>(tone.data());
        if (swr_convert(w.resampler, w.frame->data, count, &in, count) < 0) return false;
        w.frame->pts = at;
        if (avcodec_send_frame(w.codec, w.frame) < 0 || !w.drain()) return false;
    }
    // A null frame tells the encoder that the input has ended, and it releases the packets it held
    // back; they must be written before the trailer.
    if (avcodec_send_frame(w.codec, nullptr) < 0 || !w.drain()) return false;
    return av_write_trailer(w.format) == 0;
}

}  // namespace samplewriters
