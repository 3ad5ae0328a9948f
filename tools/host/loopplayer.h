#pragma once

#include "host/plugin.h"

#include <atomic>
#include <thread>

namespace host {

/// Plays a sound through a started plug-in over and over, block by block at the pace of a sound card,
/// on a thread of its own, as the audio of a host runs while its user looks at the editor. The output
/// goes nowhere. The plug-in must outlive this, and no other thread may process meanwhile.
class LoopPlayer {
public:
    LoopPlayer(Plugin& plugin, Sound sound, int blockFrames);
    LoopPlayer(const LoopPlayer&) = delete;
    LoopPlayer& operator=(const LoopPlayer&) = delete;
    /// Stops after the block in hand.
    ~LoopPlayer();

    /// How much has been played so far. Any thread.
    double playedSeconds() const { return double(playedFrames_.load()) / sound_.sampleRate; }

private:
    void play(std::stop_token stop);

    Plugin& plugin_;
    const Sound sound_;
    const int blockFrames_;
    std::atomic<long long> playedFrames_ = 0;
    std::jthread thread_;
};

} // namespace host
