/*
 * Turns the client's requests into opcodes for the host's callback, each of them passing through
 * `call`. Before a resize the host is asked both who it is and what it can do, as the answer to
 * the first can overrule the second. No answer is kept for the next request.
 */
#include "zarvo/vst2/hostcommand.h"

#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/string.h"

#include <cstring>

namespace zarvo::vst2 {

std::intptr_t VSTHostFromClientPOV::call(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                         void* ptr, float opt) const {
    const FPControl guard;
    return callback_(effect_, opcode, index, value, ptr, opt);
}

void VSTHostFromClientPOV::beginParamEdit(int paramIndex) {
    call(audioMasterBeginEdit, paramIndex);
}

void VSTHostFromClientPOV::paramAutomate(int paramIndex, float normalized) {
    call(audioMasterAutomate, paramIndex, 0, nullptr, normalized);
}

void VSTHostFromClientPOV::endParamEdit(int paramIndex) {
    call(audioMasterEndEdit, paramIndex);
}

void VSTHostFromClientPOV::paramValuesChanged() {
    call(audioMasterUpdateDisplay);
}

bool VSTHostFromClientPOV::requestResize(int width, int height) {
    const DAW daw = getDAW();
    // A local array and not a literal, as `call` takes a pointer to non-const data.
    char canDo[] = "sizeWindow";
    // These two resize without saying that they can.
    if (call(audioMasterCanDo, 0, 0, canDo) != 1 && daw != DAW::live && daw != DAW::obsStudio)
        return false;
    return call(audioMasterSizeWindow, width, height) != 0;
}

DAW VSTHostFromClientPOV::getDAW() {
    char product[96];
    if (const DAW daw = identifyDAW(askText(audioMasterGetProductString, product)); daw != DAW::unknown)
        return daw;
    char vendor[65];
    // Tried only after the product string has named no known host. The lookup needs the vendor's
    // text, which `askText` has put in lower case by now.
    return containsIgnoringCase(askText(audioMasterGetVendorString, vendor), "obs studio") ? DAW::obsStudio
                                                                                           : DAW::unknown;
}

template <std::size_t size>
std::string_view VSTHostFromClientPOV::askText(std::int32_t opcode, char (&buffer)[size]) const {
    // Hosts are promised 64 bytes; the rest is room for one that writes more.
    std::memset(buffer, 0, size);
    if (call(opcode, 0, 0, buffer) != 1)
        return "unknown";
    // A reply that fills the buffer has overwritten the zeros, and the loop below stops only at
    // one.
    buffer[size - 1] = 0;
    for (char* c = buffer; *c; ++c)
        *c = toLowerAscii(*c);
    // The view points into the caller's buffer, so it must not outlive it.
    return buffer;
}

} // namespace zarvo::vst2
