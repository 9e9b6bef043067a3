/* SPDX-License-Identifier: MIT */
/* Searches once with each kind of call and prints the offsets found. */
#include <seekra.h>

#include <stdio.h>

int main(void) {
    static const char text[] = "Tiger, Lion, Leopard, lion cub";
    const char* const one = Find3("Lion", text, sizeof text - 1);
    const char* const last = FindBackwardIC3("lion", text + sizeof text - 2, sizeof text - 1);
    const FindHandle handle = CreateFindHandle("Leopard", 7);
    const char* const compiled = handle == NULL ? NULL : Find(handle, text, sizeof text - 1);
    FreeFindHandle(handle);
    if (one == NULL || last == NULL || compiled == NULL) return 1;
    printf("%d %d %d\n", (int)(one - text), (int)(last - text), (int)(compiled - text));
    return 0;
}
