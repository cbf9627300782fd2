#pragma once
#include <stdexcept>
#include <string>

// What failed, kept beside the text so that a program can word the reason in its own
// language (the window does, in Chinese) from the same facts.
enum class TMp3Failure {
    Other,          // the text alone says it
    OpenFile,       // Subject: the file; SystemError or Detail: why
    NotRegularFile, // Subject: a pipe, a device or a socket given as a file
    ReadFile,
    WriteFile,
    DecodeFile,     // Detail: the decoder's words
    NotAnMp3,       // Subject: a file in which no MPEG audio frames were found
    NoAudio,        // Subject: a file whose only frame is an encoder's header frame
    SourceShrank,   // the source became shorter while it was cut
    NoFileOpen,     // the media player was asked to play with no file open
    SoundSystem,    // Detail: the sound library's words
    SoundDevice,
};

// The one error type of the engine and its player: its text is what the user reads,
// so it always names the file or device and the system's own reason.
class EMp3Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    EMp3Error(TMp3Failure kind, const std::string& text, std::string subject = {}, int systemError = 0,
              std::string detail = {})
        : std::runtime_error(text), FKind(kind), FSubject(std::move(subject)), FSystemError(systemError),
          FDetail(std::move(detail))
    {
    }

    TMp3Failure Kind() const { return FKind; }
    const std::string& Subject() const { return FSubject; }
    int SystemError() const { return FSystemError; } // errno, or 0
    const std::string& Detail() const { return FDetail; }

private:
    TMp3Failure FKind = TMp3Failure::Other;
    std::string FSubject;
    int FSystemError = 0;
    std::string FDetail;
};
