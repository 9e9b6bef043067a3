// SPDX-License-Identifier: MIT
// The larger and the smaller of two sizes, as constant expressions, for the
// vector scans. Internal linkage, as everything there.
#pragma once

#include <cstddef>

namespace seekra::vector {
namespace {

constexpr std::size_t larger(std::size_t a, std::size_t b) { return a > b ? a : b; }
constexpr std::size_t smaller(std::size_t a, std::size_t b) { return a < b ? a : b; }

}  // namespace
}  // namespace seekra::vector
