// SPDX-License-Identifier: MIT
/*
 * The generator is the linear congruential one of the classic C library
 * rand(), written out so that a seed fixes the zoo on every platform.
 */
#include "zoo.h"

#include <string.h>

const char animals[45] = "Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat";

/* The largest offset, 32767 x 128, still leaves 83 random bytes after the
 * planted zero, so the list never runs past the zoo. */
_Static_assert(32767u * 128u + sizeof animals <= ZOO_SIZE, "the animal list must fit in the zoo");

static uint32_t state;

void seedRandom(uint32_t seed) {
    state = seed;
}

uint32_t drawRandom(void) {
    /* uint32_t arithmetic wraps modulo 2^32, which is the generator's own. */
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFFu;
}

void fillZoo(unsigned char* zoo) {
    for (uint32_t offset = 0; offset < ZOO_SIZE; ++offset) {
        zoo[offset] = (unsigned char)(drawRandom() & 0xFFu);
    }
}

uint32_t plantAnimals(unsigned char* zoo) {
    const uint32_t offset = drawRandom() * 128u;
    memcpy(zoo + offset, animals, sizeof animals);
    return offset;
}
