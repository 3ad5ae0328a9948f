#include "tarsin/entry/product.h"

#include "tarsin/engine/client.h"

namespace tarsin {

zarvo::Owned<zarvo::Client> createClient() {
    return zarvo::mallocNew<TarsinClient>();
}

} // namespace tarsin
