/*
 * Makes the client with `createEditor` as a callback, which builds a `TarsinGUI` around the client
 * it is given.
 */
#include "tarsin/entry/product.h"

#include "tarsin/editor/tarsingui.h"
#include "tarsin/engine/client.h"

namespace tarsin {
namespace {

zarvo::Owned<zarvo::IGraphics> createEditor(TarsinClient& client) {
    return zarvo::mallocNew<TarsinGUI>(client);
}

} // namespace

zarvo::Owned<zarvo::Client> createClient() {
    return zarvo::mallocNew<TarsinClient>(createEditor);
}

} // namespace tarsin
