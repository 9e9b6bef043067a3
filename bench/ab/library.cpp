// SPDX-License-Identifier: MIT
#include "library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace ab {

Library loadLibrary(const std::string& path) {
    // A namespace of its own: in the default one the second build's exports
    // would resolve to the first's.
    void* module = dlmopen(LM_ID_NEWLM, path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "seekra_ab: cannot load %s: %s\n", path.c_str(), dlerror());
        std::exit(2);
    }
    Library library;
    library.path = path;
#define SEEKRA_AB_BIND(name)                                                                   \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(module, #name));            \
    if (library.name == nullptr) {                                                             \
        std::fprintf(stderr, "seekra_ab: %s does not export %s\n", path.c_str(), #name);       \
        std::exit(2);                                                                          \
    }
    SEEKRA_AB_EXPORTS(SEEKRA_AB_BIND)
#undef SEEKRA_AB_BIND
    return library;
}

}  // namespace ab
