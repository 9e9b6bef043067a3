// SPDX-License-Identifier: MIT
/*
 * prowlr: hunts for an animal's name in a 4 MiB zoo of pseudo-random bytes
 * with seekra's four one-shot searches for a NUL-terminated pattern, and
 * prints where each one found it and how long it took.
 */
#define _POSIX_C_SOURCE 200809L

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <seekra.h>

#include "zoo.h"

/* A monotonic clock in whole milliseconds, so that a change of the wall
 * clock during a search cannot make its time negative or huge. */
static uint64_t readMsecClock(void) {
#if defined(_WIN32)
    /* The frequency is fixed at boot: asked for once, before the first
     * reading, so that asking never lies inside a timed window. */
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    /* Split so that count * 1000 cannot overflow after a long uptime. */
    const uint64_t ticks = (uint64_t)count.QuadPart, perSecond = (uint64_t)frequency.QuadPart;
    return ticks / perSecond * 1000u + ticks % perSecond * 1000u / perSecond;
#else
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
#endif
}

static _Noreturn void printUsage(void) {
    printf("In the %dM space zoo, some targets are hidden:\n", (int)ZOO_SIZE_MIB);
    printf("\t%s\n", animals);
    printf("Your mission is to hunt them.\n");
    printf("Usage:\n");
    printf("\tprowlr <animal name>\n");
    exit(0);
}

typedef void* (*Search)(const char* pattern, const void* text, uint32_t count);

int main(int argc, char** argv) {
    if (argc < 2) printUsage();

    unsigned char* zoo = malloc(ZOO_SIZE);
    if (zoo == NULL) {
        printf("Not enough space for the zoo\n");
        return 1;
    }
    seedRandom((uint32_t)time(NULL));
    fillZoo(zoo);
    printf("Animals offset = %u\n", plantAnimals(zoo));

    const char* name = argv[1];
    /* A forward search starts at the zoo's first byte, a backward one at its
     * last byte; both cover the whole zoo. */
    const unsigned char* first = zoo;
    const unsigned char* last = zoo + ZOO_SIZE - 1;
    const struct {
        Search search;
        const unsigned char* text;
        const char* found;
        const char* notFound;
    } searches[] = {
        {Find3, first, "Find3() offset = %u, time=%u msec\n", "Find3() not found\n"},
        {FindIC3, first, "FindIC3() offset = %u, time=%u msec\n", "FindIC3() not found\n"},
        {FindBackward3, last, "FindBackward3() offset = %u, time=%u msec\n", "FindBackward3() not found\n"},
        {FindBackwardIC3, last, "FindBackwardIC3() offset = %u, time=%u msec\n", "FindBackwardIC3() not found\n"},
    };
    for (size_t i = 0; i < sizeof searches / sizeof searches[0]; ++i) {
        const uint64_t start = readMsecClock();
        const unsigned char* match = searches[i].search(name, searches[i].text, ZOO_SIZE);
        if (match != NULL) {
            const uint64_t stop = readMsecClock();
            printf(searches[i].found, (unsigned)(match - zoo), (unsigned)(stop - start));
        } else {
            fputs(searches[i].notFound, stdout);
        }
    }

    free(zoo);
    return 0;
}
