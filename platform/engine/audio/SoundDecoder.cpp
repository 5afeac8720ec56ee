/*
 * Decodes the audio stream of one file to 16-bit stereo with FFmpeg. A Decoding object lives for
 * one call: it opens the container, the codec and the resampler, then passes packets to the codec,
 * its frames to the resampler, and the result to the end of pcm_. At the end of the file the codec
 * and then the resampler are drained, in that order, because the codec's last frames still have to
 * go through the resampler. Each failure goes through fail(), which logs the reason, and the
 * partial result is dropped.
 */
#include "audio/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "core/Log.h"

namespace engine {

namespace {

// Demuxer names, separated by commas as FFmpeg's format_whitelist option expects.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,mp3,ogg";

// FFmpeg's free functions take the address of a pointer and set it to null. In this closer and
// those below, that is the parameter, a copy of what the unique_ptr held.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct ResamplerCloser {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

class Decoding {
public:
    Decoding(const std::string& path, int rate) : path_(path), rate_(rate) {}

    std::optional<Pcm> run() {
        if (!open()) return std::nullopt;
        if (!readAll()) return std::nullopt;
        pcm_.rate = rate_;
        // pcm_ is a member, so without the move the samples would be copied. run() can therefore
        // be used only once per object.
        return std::move(pcm_);
    }

private:
    // Returns false so that a failing step can log and leave in one statement.
    bool fail(const std::string& why) {
        logError("AudioEngine: cannot decode %s: %s", path_.c_str(), why.c_str());
        return false;
    }

    bool open() {
        // Applies to the whole process; FFmpeg's own messages below fatal are dropped, and fail()
        // reports instead.
        av_log_set_level(AV_LOG_FATAL);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "format_whitelist", kContainers, 0);
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        AVFormatContext* raw = nullptr;
        const int opened = avformat_open_input(&raw, path_.c_str(), nullptr, &options);
        // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success
        // and failure alike.
        av_dict_free(&options);
        if (opened < 0) return fail(errorText(opened));
        // Owned only from here: when opening fails, FFmpeg has already freed the context.
        format_.reset(raw);
        if (avformat_find_stream_info(raw, nullptr) < 0) return fail("no stream information");
        const AVCodec* codec = nullptr;
        stream_ = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream_ < 0 || !codec) return fail("no audio stream");
        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_ || avcodec_parameters_to_context(codec_.get(), raw->streams[stream_]->codecpar) < 0 ||
            avcodec_open2(codec_.get(), codec, nullptr) < 0) {
            return fail("cannot open the decoder");
        }
        return openResampler();
    }

    bool openResampler() {
        AVChannelLayout in{};
        // Some streams give a channel count without saying which speaker each is. The usual layout
        // for that count is taken, or stereo when even the count is missing.
        if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec_->ch_layout.nb_channels == 0) {
            av_channel_layout_default(&in, codec_->ch_layout.nb_channels > 0 ? codec_->ch_layout.nb_channels : 2);
        } else {
            av_channel_layout_copy(&in, &codec_->ch_layout);
        }
        AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
        SwrContext* raw = nullptr;
        const int made = swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_S16, rate_, &in, codec_->sample_fmt,
                                             codec_->sample_rate, 0, nullptr);
        // Read before the layout is released; receive() compares each frame with it.
        inChannels_ = in.nb_channels;
        av_channel_layout_uninit(&in);
        resampler_.reset(raw);
        // The order matters: when the allocation failed raw is null, and the test stops before
        // swr_init.
        if (made < 0 || codec_->sample_rate <= 0 || swr_init(raw) < 0) return fail("unsupported sample layout");
        return true;
    }

    bool readAll() {
        std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
        while (av_read_frame(format_.get(), packet.get()) >= 0) {
            // A container can hold other streams, such as cover art; their packets are read and
            // dropped.
            const bool ours = packet->stream_index == stream_;
            const int sent = ours ? avcodec_send_packet(codec_.get(), packet.get()) : 0;
            av_packet_unref(packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) return fail("corrupt audio data (" + errorText(sent) + ")");
            if (ours && !receive(frame.get())) return false;
        }
        // A null packet tells the codec that the input has ended, so it hands out the frames it
        // was holding back.
        avcodec_send_packet(codec_.get(), nullptr);
        if (!receive(frame.get())) return false;
        // Without input the resampler gives up the samples it still holds; otherwise the end of
        // the sound would be cut off.
        if (!convert(nullptr, 0)) return false;
        if (pcm_.samples.empty()) return fail("no audio frames");
        return true;
    }

    bool receive(AVFrame* frame) {
        for (;;) {
            const int got = avcodec_receive_frame(codec_.get(), frame);
            // Neither is an error: the codec wants another packet, or it is fully drained.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return fail("corrupt audio data (" + errorText(got) + ")");
            // The resampler reads as many planes as the stream began with; a frame with other channels, samples or
            // rate would be read past its planes.
            if (frame->ch_layout.nb_channels != inChannels_ || frame->format != codec_->sample_fmt ||
                frame->sample_rate != codec_->sample_rate) {
                av_frame_unref(frame);
                return fail("the audio format changes within the stream");
            }
            const bool ok = convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
            if (!ok) return false;
        }
    }

    bool convert(const std::uint8_t** input, int count) {
        // An upper bound that includes samples the resampler kept from earlier calls.
        const int room = swr_get_out_samples(resampler_.get(), count);
        if (room <= 0) return true;
        const size_t at = pcm_.samples.size();
        // samples counts single values, so half of it is frames. At 44100 Hz the limit is 900 *
        // 44100 = 39690000 frames, about 159 MB, and it is tested before the buffer grows.
        if (at / 2 + static_cast<size_t>(room) >
            static_cast<size_t>(SoundDecoder::kMaxSeconds) * static_cast<size_t>(rate_)) {
            return fail("longer than " + std::to_string(SoundDecoder::kMaxSeconds) + " seconds");
        }
        pcm_.samples.resize(at + static_cast<size_t>(room) * 2);
        // Taken after the resize, which may move the buffer.
        auto* out = reinterpret_cast<std::uint8_t*>(pcm_.samples.data() + at);
        const int made = swr_convert(resampler_.get(), &out, room, input, count);
        if (made < 0) return fail("cannot convert samples");
        // Cuts the unused room off again. From 2000 values with room for 1100 frames the buffer
        // grows to 4200; if 1024 frames were made it shrinks to 4048, where the next call appends.
        pcm_.samples.resize(at + static_cast<size_t>(made) * 2);
        return true;
    }

    std::string path_;
    int rate_;
    int stream_ = -1;
    int inChannels_ = 0;
    Pcm pcm_;
    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    std::unique_ptr<AVCodecContext, CodecCloser> codec_;
    std::unique_ptr<SwrContext, ResamplerCloser> resampler_;
};

}  // namespace

std::optional<Pcm> SoundDecoder::decode(const std::string& path, int rate) { return Decoding(path, rate).run(); }

}  // namespace engine
