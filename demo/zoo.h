// SPDX-License-Identifier: MIT
/*
 * The zoo: prowlr's 4 MiB block of pseudo-random bytes with the animal list
 * planted in it, and the one generator that makes it. Kept apart from main so
 * that a test can build a zoo from a fixed seed and know where the list is.
 */
#ifndef PROWLR_ZOO_H
#define PROWLR_ZOO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 4194304 bytes: the zoo's size, and the count of draws that fill it. */
#define ZOO_SIZE 0x400000u
#define ZOO_SIZE_MIB (ZOO_SIZE >> 20)

/* Planted with its terminating zero, 45 bytes in all. */
extern const char animals[45];

/* Sets the generator's whole state. */
void seedRandom(uint32_t seed);
/* Advances the state (x 214013 + 2531011, modulo 2^32) and returns bits 16 to
 * 30 of the new state: 0 to 32767. */
uint32_t drawRandom(void);

/* Stores the low 8 bits of ZOO_SIZE draws, offset 0 first. */
void fillZoo(unsigned char* zoo);
/* Draws once more and copies animals, terminating zero included, to 128 times
 * that draw; returns that offset. */
uint32_t plantAnimals(unsigned char* zoo);

#ifdef __cplusplus
}
#endif

#endif /* PROWLR_ZOO_H */
