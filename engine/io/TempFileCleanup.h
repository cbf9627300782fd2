#pragma once

// Removes a named temporary file when the program is ended by Ctrl+C (SIGINT) or a polite
// kill (SIGTERM) while the file exists, then ends the program as the signal would have.
// Only where the program left those signals to their default; a program that handles
// them itself unwinds and removes the file on its own way out.
class TTempFileCleanup {
public:
    TTempFileCleanup() = default;
    ~TTempFileCleanup() { Release(); }
    TTempFileCleanup(const TTempFileCleanup&) = delete;
    TTempFileCleanup& operator=(const TTempFileCleanup&) = delete;

    // Watches path (an absolute or relative name, as unlink takes it). False when every slot
    // is taken or the name is too long: the file is then removed only on the normal ways out.
    bool Watch(const char* path);
    // Stops watching; the file itself is left alone.
    void Release();

private:
    int FSlot = -1;
};
