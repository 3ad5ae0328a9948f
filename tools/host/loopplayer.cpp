/*
 * Feeds a sound to the plug-in in a loop on its own thread, sleeping after each block until the
 * clock catches up. The destructor asks the thread to stop and joins it; the request is seen only
 * between blocks.
 */
#include "host/loopplayer.h"

#include <algorithm>
#include <chrono>

namespace host {

LoopPlayer::LoopPlayer(Plugin& plugin, Sound sound, int blockFrames)
    : plugin_(plugin), sound_(std::move(sound)), blockFrames_(blockFrames),
      thread_([this](std::stop_token stop) { play(stop); }) {}

LoopPlayer::~LoopPlayer() {
    thread_.request_stop();
    thread_.join();
}

void LoopPlayer::play(std::stop_token stop) {
    using Clock = std::chrono::steady_clock;
    const int channels = int(sound_.channels.size());
    Sound input = sound_;
    Sound output = Sound::silence(sound_.sampleRate, channels, blockFrames_);
    const Clock::time_point start = Clock::now();
    for (int at = 0; !stop.stop_requested();) {
        const int frames = std::min(blockFrames_, input.frames() - at);
        std::vector<float*> inputs = input.pointersAt(at), outputs = output.pointersAt(0);
        plugin_.process(inputs, outputs, frames);
        // The last block of a round is shorter: 1000 frames in blocks of 512 give 512, then 488,
        // then start at 0 again. The sound must not be empty, or this divides by zero.
        at = (at + frames) % input.frames();

        // Waiting for the block's due time, rather than a block's length, keeps the pace without drifting.
        const long long played = playedFrames_ += frames;
        std::this_thread::sleep_until(start + std::chrono::duration<double>(played / sound_.sampleRate));
    }
}

} // namespace host
