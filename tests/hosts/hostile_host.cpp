// hostile_host [--seed N] [--seconds S] [--instances N]
//
// Drives the built library as validators and careless hosts do, from several threads at once, for as long as
// it is asked: eight instances, each with an audio thread that changes its rate, block size and channels and
// automates every parameter in every block, a control thread that sets, parses, saves and loads (whole, cut
// short and scrambled) and initialises again, and, when there is a display, an editor that is opened,
// dragged, resized and closed. Every few seconds everything is taken down and the library is unloaded and
// loaded again. It fails on a non-finite sample, a gesture that does not pair, a state that does not come
// back byte for byte, a refused state that changed something, and a thread that stops answering. Crashes,
// leaks and races are the sanitizers' to report. The choices follow the seed; the threads' interleaving does
// not.

#include "host/editorwindow.h"
#include "host/module.h"
#include "host/plugin.h"
#include "zarvo/vst3/abi/text.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using host::Notice, host::ParamID, host::Plugin, host::State;
namespace vst3 = host::vst3;

struct Options {
    std::uint64_t seed = std::random_device{}();
    double seconds = 10;
    int instances = 8;
};

Options options;

/// A thread that has not moved on for this long is stuck. Generous, for the thread sanitizer is slow.
constexpr auto hangLimit = 120s;

// What the failure line and the crash handler print, so that the run can be repeated.
char repeatLine[160];

void printRepeatLine(int) {
    (void)!write(STDERR_FILENO, repeatLine, std::strlen(repeatLine));
    std::signal(SIGSEGV, SIG_DFL), std::signal(SIGABRT, SIG_DFL), std::signal(SIGBUS, SIG_DFL);
    std::signal(SIGFPE, SIG_DFL), std::signal(SIGILL, SIG_DFL);
}

std::mutex failureMutex;
std::atomic<int> failures = 0;

void fail(const std::string& what) {
    const std::scoped_lock lock(failureMutex);
    if (failures++ < 20)
        std::fprintf(stderr, "hostile host: %s\n", what.c_str());
}

/// Counts the rounds of every thread, and ends the process when one stops counting.
class Watchdog {
public:
    std::atomic<Clock::rep>& enlist() {
        const std::scoped_lock lock(mutex_);
        auto& beat = beats_.emplace_back(std::make_unique<std::atomic<Clock::rep>>());
        *beat = Clock::now().time_since_epoch().count();
        return *beat;
    }
    void retire(std::atomic<Clock::rep>& beat) {
        const std::scoped_lock lock(mutex_);
        std::erase_if(beats_, [&](const auto& entry) { return entry.get() == &beat; });
    }

    void watch(const std::atomic<bool>& isDone) {
        while (!isDone) {
            std::this_thread::sleep_for(1s);
            const std::scoped_lock lock(mutex_);
            for (const auto& beat : beats_)
                if (Clock::time_point(Clock::duration(*beat)) + hangLimit < Clock::now()) {
                    fail("a thread has not moved on for " + std::to_string(hangLimit.count()) + " s");
                    printRepeatLine(0);
                    std::_Exit(EXIT_FAILURE);
                }
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<std::atomic<Clock::rep>>> beats_;
};

Watchdog watchdog;

/// One thread's count for the watchdog, from its start to its end.
class Heartbeat {
public:
    Heartbeat() : beat_(watchdog.enlist()) {}
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;
    ~Heartbeat() { watchdog.retire(beat_); }

    void operator()() { beat_ = Clock::now().time_since_epoch().count(); }

private:
    std::atomic<Clock::rep>& beat_;
};

/// The host's own calls throw when the plug-in refuses something that it must not refuse.
template <class Work>
void guarded(Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        fail(error.what());
    }
}

struct Tally {
    std::atomic<long> blocks = 0, frames = 0, points = 0, roundTrips = 0, disturbed = 0, refused = 0,
                      accepted = 0, restarts = 0, reinitialisations = 0, editors = 0, drags = 0, gestures = 0,
                      resizes = 0, libraries = 0;
};

Tally tally;

/// The edits that the instance reports, checked as they come: no gesture opens twice or closes unopened,
/// and every value lies inside one.
class GestureLedger {
public:
    explicit GestureLedger(host::Application& application) : application_(application) {}

    /// Reads what has arrived. Returns how many values have come since the instance was made.
    int read() {
        const std::scoped_lock lock(mutex_);
        for (const Notice& notice : application_.takeNotices()) {
            bool& open = open_[notice.idOrFlags];
            tally.gestures += notice.kind == Notice::beginEdit;
            if (notice.kind == Notice::beginEdit && std::exchange(open, true))
                fail("a second gesture began on parameter " + std::to_string(notice.idOrFlags));
            if (notice.kind == Notice::endEdit && !std::exchange(open, false))
                fail("a gesture that was not open ended on parameter " + std::to_string(notice.idOrFlags));
            if (notice.kind == Notice::performEdit) {
                ++edits_;
                if (!open)
                    fail("an edit outside a gesture on parameter " + std::to_string(notice.idOrFlags));
                if (!std::isfinite(notice.value) || notice.value < 0 || notice.value > 1)
                    fail("an edit to " + std::to_string(notice.value));
            }
        }
        return edits_;
    }

    void expectClosed() {
        read();
        for (const auto& [id, open] : open_)
            if (open)
                fail("a gesture on parameter " + std::to_string(id) + " was left open");
    }

private:
    host::Application& application_;
    std::mutex mutex_;
    std::map<ParamID, bool> open_;
    int edits_ = 0;
};

template <class T>
T pick(std::mt19937_64& random, std::initializer_list<T> choices) {
    return choices.begin()[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

int uniform(std::mt19937_64& random, int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
}

bool chance(std::mt19937_64& random, double probability) {
    return std::bernoulli_distribution(probability)(random);
}

host::Setup randomSetup(std::mt19937_64& random) {
    return {.sampleRate =
                pick(random, {8000., 22050., 44100., 48000., 88200., 96000., 176400., 192000., 384000.}),
            .maxFrames = pick(random, {0, 1, 16, 64, 100, 128, 512, 1024, 4096}),
            .inputs = pick(random, {0, 1, 2, 2, 2, 3, 6, 8}),
            .outputs = pick(random, {0, 1, 2, 2, 2, 3, 6, 8})};
}

/// One instance and the three threads that work on it.
class Instance {
public:
    Instance(vst3::IPluginFactory& factory, std::uint64_t seed)
        : plugin_(factory, "Hostile host"), ledger_(plugin_.application()), seed_(seed) {
        for (const vst3::ParameterInfo& info : plugin_.parameters())
            parameters_.push_back(info.id);
        start(host::Setup{});
    }

    void run(std::atomic<bool>& stop) {
        threads_.emplace_back([this, &stop] { guarded([&] { playAudio(stop); }); });
        threads_.emplace_back([this, &stop] { guarded([&] { control(stop); }); });
        if (std::getenv("DISPLAY"))
            threads_.emplace_back([this, &stop] { guarded([&] { showEditor(stop); }); });
    }

    /// Whether the editor has been opened once, or there is none to open. A sanitizer's build may take half a
    /// minute to open it, and the time given to a loading counts from then.
    bool isUnderWay() const { return hasShownEditor_ || !std::getenv("DISPLAY"); }

    void join() {
        for (std::thread& thread : threads_)
            thread.join();
        ledger_.expectClosed();
    }

private:
    /// Arranges the buses, falling back to stereo when the plug-in refuses what was asked, as it may.
    void start(host::Setup setup) {
        try {
            plugin_.start(setup);
        } catch (const std::runtime_error&) {
            setup.inputs = setup.outputs = 2;
            plugin_.start(setup);
        }
        setup_ = setup;
    }

    // The audio thread. While the control thread holds `lifecycle_` it waits, as a host's engine does while
    // the instance is set up again.
    void playAudio(const std::atomic<bool>& stop) {
        Heartbeat heartbeat;
        std::mt19937_64 random(seed_ * 3 + 0);
        std::vector<std::vector<float>> buffers;
        std::normal_distribution<float> noise;
        while (!stop) {
            heartbeat();
            if (pauseAudio_) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            const std::scoped_lock lifecycle(lifecycle_);
            const int announced = std::max(setup_.maxFrames, 1);
            const int frames = chance(random, 0.1)    ? 0
                               : chance(random, 0.1)  ? 1
                               : chance(random, 0.15) ? announced + uniform(random, 1, 3 * announced)
                                                      : uniform(random, 1, announced);
            const float level = pick(random, {0.f, 1e-30f, 1.f, 8.f});
            buffers.resize(std::size_t(setup_.inputs + setup_.outputs));
            std::vector<float*> inputs, outputs;
            for (int channel = 0; std::vector<float> & buffer : buffers) {
                buffer.resize(std::size_t(frames));
                for (float& sample : buffer)
                    sample = channel < setup_.inputs ? level * noise(random) : 1234.5f;
                (channel++ < setup_.inputs ? inputs : outputs).push_back(buffer.data());
            }
            if (!calm_)
                automateEverything(random, frames);
            // Validators also flush parameters with a block of nothing, without buffers.
            if (frames == 0 && chance(random, 0.5))
                plugin_.process({}, {}, 0);
            else
                plugin_.process(inputs, outputs, frames);
            ++blocks_;
            for (const float* output : outputs)
                if (!std::all_of(output, output + frames,
                                 [](float sample) { return std::isfinite(sample); })) {
                    fail("a non-finite sample at " + std::to_string(setup_.sampleRate) + " Hz");
                    break;
                }
            ++tally.blocks, tally.frames += frames;
        }
    }

    /// Up to three points for every parameter, a few of them out of range or not numbers at all.
    void automateEverything(std::mt19937_64& random, int frames) {
        for (const ParamID id : parameters_) {
            std::vector<int> offsets(std::size_t(uniform(random, 0, 3)));
            for (int& offset : offsets)
                offset = uniform(random, 0, std::max(frames - 1, 0));
            std::ranges::sort(offsets);
            for (const int offset : offsets) {
                const double value = chance(random, 0.02) ? pick(random, {-0.5, 1.5, double(NAN), 1e300})
                                                          : std::uniform_real_distribution(0., 1.)(random);
                plugin_.automate(id, value, offset);
                ++tally.points;
            }
        }
    }

    // The control thread, which a host calls its UI thread.
    void control(const std::atomic<bool>& stop) {
        Heartbeat heartbeat;
        std::mt19937_64 random(seed_ * 3 + 1);
        while (!stop) {
            heartbeat();
            const int action = uniform(random, 0, 99);
            if (action < 30)
                setParameter(random);
            else if (action < 50)
                parseTexts(random);
            else if (action < 60)
                expectStateToComeBack(stop);
            else if (action < 80)
                loadDamagedState(random, stop);
            else if (action < 90)
                plugin_.setState(plugin_.state()) ? void() : fail("the plug-in refuses its own state");
            else if (action < 96)
                restart(random, false);
            else
                restart(random, true);
            std::this_thread::sleep_for(std::chrono::microseconds(uniform(random, 0, 2000)));
        }
    }

    void setParameter(std::mt19937_64& random) {
        plugin_.controller().setParamNormalized(
            parameters_[std::size_t(uniform(random, 0, int(parameters_.size()) - 1))],
            std::uniform_real_distribution(-0.1, 1.1)(random));
    }

    /// Every text that a parameter shows must read back as a value in range, and so must whatever is typed.
    void parseTexts(std::mt19937_64& random) {
        vst3::IEditController& controller = plugin_.controller();
        const ParamID id = parameters_[std::size_t(uniform(random, 0, int(parameters_.size()) - 1))];
        vst3::String128 text{};
        controller.getParamStringByValue(id, std::uniform_real_distribution(0., 1.)(random), text);
        if (text[127] != 0)
            fail("a text without its end for parameter " + std::to_string(id));
        const std::string shown = vst3::narrow(text);
        const std::string typed[] = {shown,
                                     shown + " dB",
                                     "-" + shown,
                                     "1e309",
                                     "nan",
                                     "",
                                     " ",
                                     "--",
                                     "0x1p3",
                                     std::string(200, '9'),
                                     shown.substr(0, shown.size() / 2)};
        for (const std::string& entry : typed) {
            vst3::widen(text, entry);
            double value = -1;
            if (controller.getParamValueByString(id, text, value) == vst3::kResultOk &&
                !(value >= 0 && value <= 1))
                fail("\"" + entry + "\" reads as " + std::to_string(value) + " for parameter " +
                     std::to_string(id));
        }
    }

    /// Stops the automation and the drags, and runs `check`, which returns what went wrong. An editor's edit
    /// may still arrive meanwhile: the ledger hears of it, and then the comparison proves nothing.
    template <class Check>
    void whileCalm(Check check, const std::atomic<bool>& stop) {
        calm_ = true;
        // The block under way may have looked before calm began; the one after it has not.
        const long blocks = blocks_;
        while ((blocks_ < blocks + 2 || isDragging_) && !stop)
            std::this_thread::sleep_for(100us);
        // When the loading ends meanwhile, the audio thread's last block may still bring automation.
        if (stop) {
            calm_ = false;
            return;
        }
        const int notices = ledger_.read();
        const std::string problem = check();
        if (ledger_.read() != notices)
            ++tally.disturbed;
        else if (!problem.empty())
            fail(problem);
        calm_ = false;
    }

    /// Saves, loads what was saved and saves again: the two must be equal. Empty when they are.
    std::string roundTrip() {
        const State saved = plugin_.state();
        if (!plugin_.setState(saved))
            return "the plug-in refuses its own state";
        ++tally.roundTrips;
        return difference(saved, plugin_.state(), "a saved state came back changed");
    }

    void expectStateToComeBack(const std::atomic<bool>& stop) {
        whileCalm([&] { return roundTrip(); }, stop);
    }

    /// A state cut short or scrambled is refused and changes nothing, or is taken and then comes back whole.
    void loadDamagedState(std::mt19937_64& random, const std::atomic<bool>& stop) {
        State damaged = plugin_.state();
        const int kind = uniform(random, 0, 3);
        if (kind == 0 || damaged.empty())
            damaged.resize(std::size_t(uniform(random, 0, std::max(int(damaged.size()) - 1, 0))));
        else if (kind == 1)
            for (int flips = uniform(random, 1, 8); flips--;)
                damaged[std::size_t(uniform(random, 0, int(damaged.size()) - 1))] ^=
                    std::uint8_t(1 << uniform(random, 0, 7));
        else if (kind == 2)
            damaged.resize(damaged.size() + std::size_t(uniform(random, 1, 64)),
                           std::uint8_t(uniform(random, 0, 255)));
        else
            for (std::uint8_t& byte : damaged)
                byte = std::uint8_t(uniform(random, 0, 255));

        whileCalm(
            [&] {
                const State before = plugin_.state();
                if (!plugin_.setState(damaged)) {
                    ++tally.refused;
                    return difference(before, plugin_.state(), "a refused state changed the instance");
                }
                ++tally.accepted;
                return roundTrip();
            },
            stop);
    }

    static std::string difference(const State& expected, const State& actual, const std::string& what) {
        if (actual == expected)
            return {};
        const auto [at, _] = std::ranges::mismatch(expected, actual);
        return what + " (" + std::to_string(expected.size()) + " bytes, then " +
               std::to_string(actual.size()) + ", first differing at " +
               std::to_string(at - expected.begin()) + ")";
    }

private:
    /// Sets the instance up again while its audio waits, after terminating and initialising it when asked.
    void restart(std::mt19937_64& random, bool reinitialise) {
        pauseAudio_ = true;
        {
            const std::scoped_lock lifecycle(lifecycle_);
            if (reinitialise) {
                plugin_.processor().setProcessing(false);
                plugin_.component().setActive(false);
                plugin_.component().terminate();
                if (plugin_.component().initialize(
                        static_cast<vst3::IHostApplication*>(&plugin_.application())) != vst3::kResultOk)
                    fail("the plug-in does not initialise again");
                plugin_.controller().setComponentHandler(&plugin_.application());
                ++tally.reinitialisations;
            }
            start(randomSetup(random));
            ++tally.restarts;
        }
        pauseAudio_ = false;
    }

    // The editor's thread, with a window of its own on DISPLAY.
    void showEditor(const std::atomic<bool>& stop) {
        Heartbeat heartbeat;
        std::mt19937_64 random(seed_ * 3 + 2);
        while (!stop) {
            heartbeat();
            // Some hosts offer a run loop for the editor's calls, some do not.
            host::EditorWindow window(plugin_, "Tarsin under stress", chance(random, 0.5));
            ++tally.editors;
            hasShownEditor_ = true;
            for (int round = uniform(random, 1, 60); round-- && !stop && window.handleEvents();) {
                heartbeat();
                if (chance(random, 0.6))
                    drag(window, random);
                else {
                    window.resize(uniform(random, 1, 3000), uniform(random, 1, 2000));
                    ++tally.resizes;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(uniform(random, 0, 40)));
            }
        }
    }

    /// A drag anywhere on the editor at its default size, with the left button mostly. None while calm: the
    /// flag goes up before calm is looked at, so that the two threads cannot both go ahead.
    void drag(host::EditorWindow& window, std::mt19937_64& random) {
        constexpr int width = 1764 / 2, height = 1170 / 2;
        isDragging_ = true;
        if (!calm_) {
            window.drag(pick(random, {1, 1, 1, 3}), uniform(random, 0, width), uniform(random, 0, height),
                        uniform(random, 0, width), uniform(random, 0, height), uniform(random, 1, 12));
            // Gives the editor's own thread time to answer before a state may be compared.
            std::this_thread::sleep_for(20ms);
            window.handleEvents();
            ++tally.drags;
        }
        isDragging_ = false;
    }

    Plugin plugin_;
    GestureLedger ledger_;
    const std::uint64_t seed_;
    std::vector<ParamID> parameters_;
    host::Setup setup_;
    std::vector<std::thread> threads_;

    std::mutex lifecycle_;
    std::atomic<bool> pauseAudio_ = false;
    std::atomic<bool> calm_ = false; ///< while set, the automation and the drags stop
    std::atomic<long> blocks_ = 0;
    std::atomic<bool> isDragging_ = false;
    std::atomic<bool> hasShownEditor_ = false;
};

/// Loads the library, runs the instances for a while, takes them down and unloads it.
void runOneLoading(std::mt19937_64& random, double seconds, Heartbeat& heartbeat) {
    {
        const host::Module module(TARSIN_LIBRARY);
        std::vector<std::unique_ptr<Instance>> instances;
        for (int i = 0; i < options.instances; ++i)
            instances.push_back(std::make_unique<Instance>(module.factory(), random()));
        std::atomic<bool> stop = false;
        for (auto& instance : instances)
            instance->run(stop);
        while (failures == 0 && !std::ranges::all_of(instances, &Instance::isUnderWay))
            heartbeat(), std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        stop = true;
        for (auto& instance : instances)
            instance->join();
    }
    if (host::SharedLibrary::isLoaded(TARSIN_LIBRARY))
        fail("the library stays loaded after its last instance");
    ++tally.libraries;
}

bool parse(int count, char** arguments) {
    for (int i = 1; i + 1 < count; i += 2) {
        const std::string name = arguments[i], value = arguments[i + 1];
        if (name == "--seed")
            options.seed = std::stoull(value);
        else if (name == "--seconds")
            options.seconds = std::stod(value);
        else if (name == "--instances")
            options.instances = std::stoi(value);
        else
            return false;
    }
    return count % 2 == 1;
}

} // namespace

int main(int count, char** arguments) {
    if (!parse(count, arguments)) {
        std::fprintf(stderr, "usage: %s [--seed N] [--seconds S] [--instances N]\n", arguments[0]);
        return 2;
    }
    std::snprintf(repeatLine, sizeof repeatLine,
                  "hostile host: to repeat, run with --seed %llu --seconds %g\n",
                  static_cast<unsigned long long>(options.seed), options.seconds);
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, printRepeatLine);
    std::printf("hostile host: seed %llu, %g s, %d instances, %s\n",
                static_cast<unsigned long long>(options.seed), options.seconds, options.instances,
                std::getenv("DISPLAY") ? "with editors" : "without editors");
    std::fflush(stdout);

    std::atomic<bool> isDone = false;
    std::thread guard([&] { watchdog.watch(isDone); });
    std::mt19937_64 random(options.seed);
    const auto end = Clock::now() + std::chrono::duration<double>(options.seconds);
    guarded([&] {
        Heartbeat heartbeat;
        do {
            heartbeat();
            const double left = std::chrono::duration<double>(end - Clock::now()).count();
            runOneLoading(random,
                          std::min(std::uniform_real_distribution(0.5, 4.0)(random), std::max(left, 0.0)),
                          heartbeat);
        } while (Clock::now() < end && failures == 0);
    });
    isDone = true;
    guard.join();

    std::printf(
        "%ld loadings, %ld blocks, %ld frames, %ld automation points, %ld restarts (%ld initialised "
        "again), %ld states checked (%ld with an editor's edit between), %ld damaged states refused, %ld "
        "taken, %ld editors, %ld drags (%ld gestures), %ld resizes\n",
        tally.libraries.load(), tally.blocks.load(), tally.frames.load(), tally.points.load(),
        tally.restarts.load(), tally.reinitialisations.load(), tally.roundTrips.load(),
        tally.disturbed.load(), tally.refused.load(), tally.accepted.load(), tally.editors.load(),
        tally.drags.load(), tally.gestures.load(), tally.resizes.load());
    if (failures == 0)
        return EXIT_SUCCESS;
    std::fputs(repeatLine, stderr);
    return EXIT_FAILURE;
}
