#pragma once

// The effect-parameters object of one plug-in instance: it owns the `Client`, presents its parameters,
// state and audio to the host, and lets the GUI object reach the client.

#include "zarvo/aax/effectparameters.h"
#include "zarvo/client/client.h"
#include "zarvo/core/binary.h"
#include "zarvo/core/vec.h"

#include <atomic>
#include <limits>

namespace zarvo::aax {

class AAXClient;

/// Turns the editor's gestures into the host's automation requests. The editor's threads.
class AAXHostCommand final : public IHostCommand {
public:
    explicit AAXHostCommand(AAXClient& owner) : owner_(owner) {}

    void beginParamEdit(int paramIndex) override;
    void paramAutomate(int paramIndex, float normalized) override;
    void endParamEdit(int paramIndex) override;
    bool requestResize(int width, int height) override;
    bool notifyResized() override { return false; }
    DAW getDAW() override { return DAW::proTools; }
    PluginFormat getPluginFormat() override { return PluginFormat::aax; }

private:
    AAXClient& owner_;
};

/// Counts changes, which the host polls to know that it should save. Any thread.
class AAXParameterListener final : public IParameterListener {
public:
    explicit AAXParameterListener(AAXClient& owner) : owner_(owner) {}

    void onParameterChanged(Parameter&) override;
    void onBeginParameterEdit(Parameter&) override {}
    void onEndParameterEdit(Parameter&) override {}
    void onBeginParameterHover(Parameter&) override {}
    void onEndParameterHover(Parameter&) override {}

private:
    AAXClient& owner_;
};

/// Host index 0 is the master bypass, "MasterBypassID"; host index i + 1 is client parameter i, named by
/// the decimal text of i. The audio thread renders through `StaticRenderAudio`; every other operation
/// belongs to the host's other threads.
class AAXClient final : public AAX_CEffectParameters {
public:
    /// The longest slice that the engine is prepared for; longer host blocks are cut.
    static constexpr int maxFrames = 1024;
    static constexpr AAX_CTypeID chunkID = fourCC("Zarv");

    explicit AAXClient(Owned<Client> client);
    ~AAXClient() override;

    AAX_Result InternalQueryInterface(const acfUID& iid, void** out) override;

    Client* getClient() override { return client_.get(); }
    void setViewController(AAX_VViewContainer* viewContainer) override {
        viewContainer_.store(viewContainer);
    }

    /// Audio thread.
    void RenderAudio(const AAX_SZArvoRenderInfo& record);

    AAX_Result GetNumberOfParameters(std::int32_t* count) override;
    AAX_Result GetMasterBypassParameter(AAX_IString* id) override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* automatable) override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, std::int32_t* steps) override;
    AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) override;
    AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, std::int32_t length) override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID, double) override {
        return AAX_ERROR_UNIMPLEMENTED;
    }
    AAX_Result GetParameterType(AAX_CParamID id, std::int32_t* type) override;
    AAX_Result GetParameterOrientation(AAX_CParamID id, std::int32_t* orientation) override;
    AAX_Result GetParameter(AAX_CParamID, void**) override { return AAX_ERROR_INVALID_PARAMETER_ID; }
    AAX_Result GetParameterIndex(AAX_CParamID id, std::int32_t* index) override;
    AAX_Result GetParameterIDFromIndex(std::int32_t index, AAX_IString* id) override;
    AAX_Result GetParameterValueInfo(AAX_CParamID id, std::int32_t selector, std::int32_t* value) override;
    AAX_Result GetParameterValueFromString(AAX_CParamID id, double* value, const AAX_IString* text) override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                           std::int32_t maxLength) override;
    AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, std::int32_t maxLength) override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) override;
    AAX_Result TouchParameter(AAX_CParamID) override { return AAX_SUCCESS; }
    AAX_Result ReleaseParameter(AAX_CParamID) override { return AAX_SUCCESS; }
    AAX_Result UpdateParameterTouch(AAX_CParamID, AAX_CBoolean) override { return AAX_SUCCESS; }
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, std::int32_t) override {
        return SetParameterNormalizedValue(id, value);
    }
    AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID id, double delta) override {
        return SetParameterNormalizedRelative(id, delta);
    }
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) override;

    AAX_Result GetNumberOfChunks(std::int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* id) override;
    AAX_Result GetChunkSize(AAX_CTypeID id, std::uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) override;
    AAX_Result GetNumberOfChanges(std::int32_t* count) override;

    /// A created object, as the host sees it. Its count of references is 0.
    static IACFUnknown* create(Owned<Client> client);

private:
    friend class AAXHostCommand;
    friend class AAXParameterListener;

    AAX_Result EffectInit() override;
    AAX_Result EffectUninit() override;

    bool isBypassed() const { return bypassed_.load() != 0; }
    void setBypassed(bool on) { bypassed_.exchange(on ? 1 : 0); }

    /// Finds whether the channel counts or the rate call for a reset, and makes it.
    void resetIfNeeded(int numInputs, int numOutputs, float sampleRate);
    /// At most `maxFrames`, starting `offset` frames into the host's block.
    void renderSlice(const AAX_SZArvoRenderInfo& record, int offset, int frames, TimeInfo time);
    void receiveMIDI(const AAX_SZArvoRenderInfo& record);
    void sendMIDI(const AAX_SZArvoRenderInfo& record);

    Owned<Client> client_;
    Owned<AAXHostCommand> hostCommand_;
    std::atomic<AAX_VViewContainer*> viewContainer_{nullptr}; ///< the editor's threads read it
    std::atomic<std::uint32_t> changeCount_{0};
    Owned<AAXParameterListener> listener_;
    Vec<const float*> inputPointers_;
    Vec<float*> outputPointers_;
    std::vector<Vec<float>> scratch_;
    std::atomic<std::uint8_t> bypassed_{0};
    std::atomic<std::uint8_t> resetNeeded_{0};
    int lastInputCount_ = 0, lastOutputCount_ = 0;
    float lastSampleRate_ = std::numeric_limits<float>::quiet_NaN();
};

/// The render callback of every component: renders each instance of the block whose record names its
/// `AAXClient`. Audio thread.
void StaticRenderAudio(AAX_SZArvoRenderInfo* const instancesBegin[], const void* instancesEnd);

} // namespace zarvo::aax
