// SPDX-License-Identifier: MIT
/*
 * find_in_file: where a pattern first and last occurs in a file, with
 * seekra's C interface. Exit status 0 when found, 1 when not, 2 on error.
 *
 *   find_in_file PATTERN FILE
 */
#include <seekra.h>
#include <seekra_version.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s PATTERN FILE   (seekra %s)\n", argv[0], SEEKRA_VERSION_STRING);
        return 2;
    }
    FILE* file = fopen(argv[2], "rb");
    if (file == NULL) {
        fprintf(stderr, "%s: cannot open\n", argv[2]);
        return 2;
    }
    /* The whole file in memory; the C interface counts up to 0xFFFFFFFF bytes. */
    size_t size = 0, capacity = 65536, got;
    char* text = malloc(capacity);
    while (text != NULL && (got = fread(text + size, 1, capacity - size, file)) > 0) {
        size += got;
        if (size == capacity) {
            char* larger = realloc(text, capacity * 2);
            if (larger == NULL) free(text);
            text = larger;
            capacity *= 2;
        }
    }
    /* fread gives 0 both at the end and on an error (a directory, an I/O
     * fault): only ferror tells them apart. */
    const int unreadable = ferror(file);
    fclose(file);
    if (unreadable) {
        fprintf(stderr, "%s: cannot read\n", argv[2]);
        free(text);
        return 2;
    }
    if (text == NULL || size > UINT32_MAX) {
        fprintf(stderr, "%s: too large or no memory for it\n", argv[2]);
        free(text);
        return 2;
    }

    const uint32_t count = (uint32_t)size;
    const char* first = Find3(argv[1], text, count);
    /* A backward search takes the region's last byte. */
    const char* last = count > 0 ? FindBackward3(argv[1], text + count - 1, count) : NULL;
    if (first != NULL && last != NULL) {
        printf("first at %lu, last at %lu\n", (unsigned long)(first - text), (unsigned long)(last - text));
    } else {
        printf("not found\n");
    }
    free(text);
    return first != NULL ? 0 : 1;
}
