#pragma once

#include "zarvo/client/client.h"

namespace tarsin {

/// One instance of the whole product, as every format makes it.
zarvo::Owned<zarvo::Client> createClient();

} // namespace tarsin
