#pragma once
#include <dlfcn.h>

// Whether this process has loaded the shared library of that name, without loading it.
inline bool LibraryLoaded(const char* name)
{
    void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}
