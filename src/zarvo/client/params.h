#pragma once

// Every kind of parameter.

#include "zarvo/client/discreteparams.h"
#include "zarvo/client/floatparams.h"
