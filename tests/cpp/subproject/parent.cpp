// SPDX-License-Identifier: MIT
// Uses both headers and the version header, as a parent project would.
#include <seekra.h>
#include <seekra.hpp>
#include <seekra_version.h>

#include <cstdio>
#include <string_view>

int main() {
    constexpr std::string_view text = "Tiger, Lion, Leopard";
    const seekra::finder lion("lion");
    const void* c = FindBackward3("Leo", text.data() + text.size() - 1, static_cast<std::uint32_t>(text.size()));
    std::printf("%s %zu %td\n", SEEKRA_VERSION_STRING, lion.find_ic(text).value_or(0),
                static_cast<const char*>(c) - text.data());
    return 0;
}
