/*
 * Encodes interleaved float samples to an Ogg Vorbis file with libvorbis. Encoder owns the library
 * state and releases it on every return path, and its `started` flag records whether the analysis,
 * block and stream parts were set up. The three header packets are flushed onto their own pages
 * first. The audio is then fed in chunks, each ready block is analysed into packets, and each
 * packet is paged out. An empty write marks the end, and a last flush writes the remaining data.
 */
#include "content/sound/ogg.hpp"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace talvinor::content::sound {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libvorbis' state, released in the reverse order of its set-up.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set only once the dsp, block and stream inits have run. Returns before that point clear just
  // the comment and info.
  bool started = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

bool writePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

}  // namespace

Error WriteOgg(const std::filesystem::path& path, std::span<const float> samples, int channels,
               int rate, float quality) {
  // For example, three samples with two channels are rejected.
  if (channels < 1 || samples.size() % channels != 0)
    return Error("Bad sample layout for " + path.string());
  Encoder enc;
  if (vorbis_encode_init_vbr(&enc.info, channels, rate, quality) != 0)
    return Error("Cannot set up the vorbis encoder for " + path.string());
  // Declared after `enc`, so the file is closed before the encoder state is cleared.
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return Error("Cannot write " + path.string());

  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  ogg_stream_init(&enc.stream, 1);  // a fixed serial number keeps the bytes repeatable
  enc.started = true;

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &comments);
  ogg_stream_packetin(&enc.stream, &codebooks);
  ogg_page page;
  bool ok = true;
  while (ok && ogg_stream_flush(&enc.stream, &page) != 0) ok = writePage(file.get(), page);

  const size_t frames = samples.size() / channels;
  constexpr size_t kChunk = 4096;
  bool ended = false;
  // After the last chunk the loop runs once more with n == 0 to signal the end of the stream. The
  // blocks that this releases are drained before `ended` stops the loop.
  for (size_t done = 0; ok && !ended;) {
    // `done` never exceeds `frames`, so the subtraction cannot wrap.
    const size_t n = std::min(kChunk, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&enc.dsp, 0);
      ended = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
      vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
      done += n;
    }
    // Drains every block, and every packet within it, that is ready so far. pageout emits only
    // full pages, so partial pages wait for the final flush.
    while (ok && vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
      vorbis_analysis(&enc.block, nullptr);
      vorbis_bitrate_addblock(&enc.block);
      ogg_packet packet;
      while (ok && vorbis_bitrate_flushpacket(&enc.dsp, &packet) != 0) {
        ogg_stream_packetin(&enc.stream, &packet);
        while (ok && ogg_stream_pageout(&enc.stream, &page) != 0) ok = writePage(file.get(), page);
      }
    }
  }
  while (ok && ogg_stream_flush(&enc.stream, &page) != 0) ok = writePage(file.get(), page);
  // The fflush makes buffered write failures show up here as an error.
  if (!ok || std::fflush(file.get()) != 0) return Error("Cannot write " + path.string());
  return {};
}

}  // namespace talvinor::content::sound
