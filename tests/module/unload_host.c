// A host written in C loads the library as a plug-in, unloads it, and checks that nothing of it is
// left: not its mapping, and not the registration that its module entry made on loading.
//
// The host replaces the C++ allocation functions, by their mangled names, so that it can count what
// stays allocated; the library's operator new and delete bind to these.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long liveAllocations;

void* _Znwm(size_t size) {
    void* block = malloc(size != 0 ? size : 1);
    if (block == NULL) abort();
    ++liveAllocations;
    return block;
}

void _ZdlPv(void* block) {
    if (block != NULL) --liveAllocations;
    free(block);
}

static int failures;

static void Expect(bool holds, const char* what, int round) {
    if (holds) return;
    fprintf(stderr, "round %d: %s\n", round, what);
    ++failures;
}

typedef const void* FindDialogTemplate(unsigned id);

// How many of the library's three dialog templates the class library's search finds.
static int TemplatesFound(void* library) {
    FindDialogTemplate* find =
        (FindDialogTemplate*)dlsym(library, "_ZN6kavrel21AfxFindDialogTemplateEj");
    if (find == NULL) return -1;
    return (find(165) != NULL) + (find(4000) != NULL) + (find(4001) != NULL);
}

static bool IsMapped(const char* path) {
    FILE* maps = fopen("/proc/self/maps", "r");
    if (maps == NULL) return true;
    bool mapped = false;
    char line[PATH_MAX + 128];
    while (!mapped && fgets(line, sizeof line, maps) != NULL) {
        line[strcspn(line, "\n")] = '\0';
        const size_t length = strlen(line), pathLength = strlen(path);
        mapped = length >= pathLength && strcmp(line + length - pathLength, path) == 0;
    }
    fclose(maps);
    return mapped;
}

int main(void) {
    char path[PATH_MAX];
    if (realpath(KAVREL_LIBRARY, path) == NULL) {
        perror(KAVREL_LIBRARY);
        return 1;
    }
    // A second round shows that the library loads anew after it was unloaded.
    for (int round = 1; round <= 2; ++round) {
        const long allocationsBefore = liveAllocations;
        void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (library == NULL) {
            fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
        Expect(TemplatesFound(library) == 3, "loading registered no dialog templates", round);
        Expect(liveAllocations > allocationsBefore, "the registration was not counted", round);
        Expect(IsMapped(path), "the library is not mapped", round);

        Expect(dlclose(library) == 0, "dlclose failed", round);
        Expect(dlopen(path, RTLD_NOW | RTLD_NOLOAD) == NULL, "the library is still loaded", round);
        Expect(!IsMapped(path), "the library is still mapped", round);
        Expect(liveAllocations == allocationsBefore, "unloading left the registration", round);
    }
    return failures == 0 ? 0 : 1;
}
