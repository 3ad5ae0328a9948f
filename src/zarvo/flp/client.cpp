/*
 * Connects a plug-in client to the host's object interface. Host messages arrive in `Dispatcher`,
 * which notes settings such as sample rate and block size in fields, or passes the request on to
 * the client. Editor work is done under `editorMutex_`, with the editor created when it is first
 * needed.
 */
#include "zarvo/flp/client.h"

#include "zarvo/core/fpcontrol.h"

#include <algorithm>
#include <bit>

namespace zarvo::flp {

FLPCLient* FLPCLient::create(Owned<Client> client, TFruityPlugHost& host, intptr tag) {
    // `release` gives up ownership, so the object lives until `DestroyObject` is called.
    return mallocNew<FLPCLient>(std::move(client), host, tag).release();
}

FLPCLient::FLPCLient(Owned<Client> client, TFruityPlugHost& host, intptr tag)
    : client_(std::move(client)), host_(host), hostCommand_(mallocNew<FLHostCommand>(host, tag)) {
    hostTag = tag;
    client_->setHostCommand(hostCommand_.get());
    // The last free voice is taken first, so the first voice is record 0.
    for (int index = maxVoices - 1; index >= 0; --index)
        freeVoices_[numFreeVoices_++] = index;
    if (client_->pluginInfo().receivesMIDI)
        hostCommand_->wantsMIDIInput();
}

FLPCLient::~FLPCLient() {
    // The client was given a plain pointer to the host command, so it must go first, while that
    // pointer is still valid.
    client_.reset();
    hostCommand_.reset();
}

void FLPCLient::DestroyObject() {
    DestroyFree{}(this);
}

intptr FLPCLient::Dispatcher(int id, intptr index, intptr value) {
    const FPControl guard;
    switch (id) {
    case message::showEditor: showEditor(reinterpret_cast<void*>(value)); return 0;
    case message::processMode:
        hostCommand_->setNumPresets(client_->presetBank().numPresets());
        if (client_->pluginInfo().sendsMIDI)
            hostCommand_->enableMIDIOut();
        return 0;
    case message::setBlockSize:
        // Zero or less selects the default size. The limit is applied before narrowing to int, so
        // that a huge value cannot wrap around.
        requestedBlockFrames_ = value > 0 ? int(std::min(value, intptr(maxBlockFrames))) : defaultBlockFrames;
        return 0;
    case message::setSampleRate: requestedSampleRate_ = int(value); return 0;
    // The low 32 bits carry a float's bit pattern, not a whole number: 0x41C00000 means 24 samples
    // per tick.
    case message::setSamplesPerTick: samplesPerTick_ = std::bit_cast<float>(std::int32_t(value)); return 0;
    case message::windowMinMax:
        // Both arguments are addresses here: `index` of four ints for the limits, `value` of two
        // for the step.
        tellWindowLimits(reinterpret_cast<int*>(index), reinterpret_cast<int*>(value));
        return 0;
    case message::setPreset: applyPreset(int(index)); return 0;
    case message::setEnabled: isDisabled_ = value == 0; return 0;
    case message::setPlaying: isPlaying_ = value != 0; return 0;
    case message::songPositionChanged: {
        double ticks, unused;
        hostCommand_->getMixingTimeInTicks(ticks, unused);
        // The position is stored before the flag that announces it.
        songPositionInTicks_ = ticks;
        positionChanged_ = true;
        return 0;
    }
    case message::isDiscrete: return isDiscrete(int(index));
    case message::paramInfo: return intptr(client_->numParams()) * 8;
    case message::providesParamInfo: return 1;
    default: return 0;
    }
}

void FLPCLient::showEditor(void* parentWindow) {
    if (!client_->pluginInfo().hasGUI)
        return;
    const ScopedLock lock(editorMutex_);
    // A null parent window is the request to close.
    if (parentWindow) {
        IGraphics* editor = ensureEditor();
        editorHandle =
            editor ? editor->openUI(parentWindow, nullptr, client_.get(), GraphicsBackend::platformDefault)
                   : nullptr;
    } else {
        // Asks for the existing editor instead of `ensureEditor`, since closing is no reason to
        // create one.
        if (IGraphics* editor = client_->graphics())
            editor->closeUI();
        editorHandle = nullptr;
    }
}

void FLPCLient::tellWindowLimits(int* limits, int* step) {
    if (!client_->pluginInfo().hasGUI || !limits || !step)
        return;
    const ScopedLock lock(editorMutex_);
    IGraphics* editor = ensureEditor();
    if (!editor)
        return;
    // The editor's limits are found by asking for the valid sizes nearest to two extremes. An
    // editor fixed at 800 x 600 answers both with that size, so minimum and maximum come out
    // equal.
    int minWidth = 1, minHeight = 1, maxWidth = 32768, maxHeight = 32768;
    editor->getNearestValidSize(minWidth, minHeight);
    editor->getNearestValidSize(maxWidth, maxHeight);
    limits[0] = minWidth;
    limits[1] = minHeight;
    limits[2] = maxWidth;
    limits[3] = maxHeight;
    step[0] = step[1] = 1;
}

// Both callers hold `editorMutex_`, which keeps them from creating the editor at the same time.
// The result may be null, and they check for it.
IGraphics* FLPCLient::ensureEditor() {
    return client_->createGraphicsLazily();
}

} // namespace zarvo::flp
