/*
 * Reads and writes sound files through libsndfile, converting between its interleaved frames and
 * the separate channels of Sound. Both directions share open, which ties closing the file to the
 * handle's lifetime and turns a failed open into an exception.
 */
#include "host/soundfile.h"

#include <filesystem>
#include <memory>
#include <sndfile.h>
#include <stdexcept>

namespace host {
namespace {

using SoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

SoundFile open(const std::string& path, int mode, SF_INFO& info) {
    SoundFile file(sf_open(path.c_str(), mode, &info), sf_close);
    // With no handle to ask, sf_strerror(nullptr) supplies the reason for the failed open.
    if (!file)
        throw std::runtime_error((mode == SFM_READ ? "cannot read " : "cannot write ") + path + ": " +
                                 sf_strerror(nullptr));
    return file;
}

} // namespace

Sound readSound(const std::string& path) {
    // libsndfile expects a zeroed format when it opens a file for reading.
    SF_INFO info{};
    const SoundFile file = open(path, SFM_READ, info);
    Sound sound = Sound::silence(info.samplerate, info.channels, 0);
    std::vector<float> frame(info.channels);
    // Reads frame by frame until one is missing, so the length comes from the data delivered and
    // not from info.frames.
    while (sf_readf_float(file.get(), frame.data(), 1) == 1)
        for (int c = 0; c < info.channels; ++c)
            sound.channels[c].push_back(frame[c]);
    return sound;
}

void writeSound(const std::string& path, const Sound& sound) {
    std::vector<float> interleaved;
    for (int i = 0; i < sound.frames(); ++i)
        for (const std::vector<float>& channel : sound.channels)
            interleaved.push_back(channel[i]);

    SF_INFO info{};
    info.samplerate = int(sound.sampleRate);
    info.channels = int(sound.channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const SoundFile file = open(path, SFM_WRITE, info);
    // The count is in frames, not samples: 100 stereo frames take 200 floats from the buffer.
    if (sf_writef_float(file.get(), interleaved.data(), sound.frames()) == sound.frames())
        return;
    // The check keeps a path that names a device from being deleted. The handle is still open, as
    // the error text below is read from it.
    if (std::filesystem::is_regular_file(path))
        std::filesystem::remove(path);
    throw std::runtime_error("cannot write " + path + ": " + sf_strerror(file.get()));
}

} // namespace host
