// SPDX-License-Identifier: MIT
/*
 * A program built as Visual Studio builds one (an *-pc-windows-msvc target,
 * linked by lld-link against seekra.lib), with no C runtime at all: it needs
 * nothing but seekra.dll and the three KERNEL32 functions declared below, so
 * it builds where no Windows SDK is installed. Each search prints one line,
 * "<function> <offset or ->", and the exit status counts the wrong answers.
 */
#include <seekra.h>
#include <stddef.h>

#define WINAPI __stdcall
__declspec(dllimport) void* WINAPI GetStdHandle(unsigned long which);
__declspec(dllimport) int WINAPI WriteFile(void* file, const void* bytes, unsigned long count,
                                           unsigned long* written, void* overlapped);
__declspec(dllimport) __declspec(noreturn) void WINAPI ExitProcess(unsigned int status);
#define STD_OUTPUT_HANDLE ((unsigned long)-11)

static const char text[] = "Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat, lion cub";
static const uint32_t count = sizeof text - 1;
static unsigned int wrong = 0;

/* Prints "<name> <offset>" (or "<name> -" for NULL) and counts a mismatch. */
static void report(const char* name, const void* found, long expected) {
    char line[64];
    unsigned long length = 0, written;
    while (*name != '\0' && length < 40) line[length++] = *name++;
    line[length++] = ' ';
    const long offset = found == NULL ? -1 : (long)((const char*)found - text);
    if (offset < 0) {
        line[length++] = '-';
    } else {
        char digits[12];
        int n = 0;
        long rest = offset;
        do { digits[n++] = (char)('0' + rest % 10); rest /= 10; } while (rest > 0);
        while (n > 0) line[length++] = digits[--n];
    }
    line[length++] = '\n';
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, length, &written, NULL);
    if (offset != expected) wrong++;
}

/* The entry point lld-link is given: no C runtime starts this program. */
void consumer_start(void) {
    const char* last = text + count - 1;
    report("Find2", Find2("Lion", 4, text, count), 7);
    report("Find3", Find3("Lion", text, count), 7);
    report("FindIC3", FindIC3("lion", text, count), 7);
    report("FindBackward3", FindBackward3("Lion", last, count), 7);
    report("FindBackwardIC3", FindBackwardIC3("lion", last, count), 46);
    report("Find3 absent", Find3("Wolf", text, count), -1);

    FindHandle handle = CreateFindHandle("lion", 4);
    report("Find", Find(handle, text, count), 46);
    report("FindIC", FindIC(handle, text, count), 7);
    report("FindBackwardIC", FindBackwardIC(handle, last, count), 46);
    FreeFindHandle(handle);
    ExitProcess(wrong);
}
