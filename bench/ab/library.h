// SPDX-License-Identifier: MIT
// One build of libseekra.so, loaded into a link-map namespace of its own so
// that a second build of the same exports can live beside it, with its
// fourteen exports bound by name.
#pragma once

#include <string>

#include "seekra.h"

namespace ab {

#define SEEKRA_AB_EXPORTS(X)                                                                     \
    X(Find2) X(FindIC2) X(Find3) X(FindIC3) X(FindBackward2) X(FindBackwardIC2) X(FindBackward3) \
    X(FindBackwardIC3) X(CreateFindHandle) X(FreeFindHandle) X(Find) X(FindIC) X(FindBackward)   \
    X(FindBackwardIC)

struct Library {
    std::string path;
#define SEEKRA_AB_MEMBER(name) decltype(&::name) name = nullptr;
    SEEKRA_AB_EXPORTS(SEEKRA_AB_MEMBER)
#undef SEEKRA_AB_MEMBER
};

// Loads the library at path into a new namespace and binds every export;
// prints why and exits when it cannot.
Library loadLibrary(const std::string& path);

}  // namespace ab
