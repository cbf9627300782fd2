#pragma once
// Shared pieces of the fuzz targets: files in a private scratch folder (on tmpfs when
// there is one, so that the many writes stay cheap).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The folder's name, kept past the destruction of statics for its removal at exit (a
// crash leaves it, beside the input that caused it).
inline const std::string* ScratchPath = nullptr;

inline const std::string& ScratchDir()
{
    static const std::string dir = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/tessary-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        ScratchPath = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*ScratchPath, ignored);
        });
        return pattern;
    }();
    return dir;
}

inline std::string ScratchFile(const char* name) { return ScratchDir() + "/" + name; }

inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

inline std::string ReadFile(const std::string& path)
{
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// Stops the fuzzer with a message: a broken promise of the engine, not a crash.
#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
