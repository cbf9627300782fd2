#pragma once
#include <memory>
#include <string>

#include "AudioStream.h"
#include "StreamReader.h"

struct mpg123_handle_struct;

// A file's audio stream (the frames a cut copies, as the player reads them) decoded by
// libmpg123 to one mixed channel of signed 16-bit samples, for measuring levels.
struct TMonoDecoding {
    struct THandleDeleter {
        void operator()(mpg123_handle_struct* handle) const;
    };
    // The handle goes first; the cursor lives apart, as libmpg123 keeps its address.
    std::unique_ptr<TAudioStream> Stream;
    std::unique_ptr<TStreamCursor> Cursor;
    std::unique_ptr<mpg123_handle_struct, THandleDeleter> Handle;
    long DownSample = 0; // the rate is the stream's divided by 2^DownSample
};

// Opens the stream at the smallest rate the first of the down-sampling steps (0 full rate,
// 1 half, 2 quarter) libmpg123 has an output format for allows. No handle and the reason
// when it cannot be decoded.
TMonoDecoding OpenMonoDecoding(const std::string& fileName, std::initializer_list<long> downSamples,
                               std::string& reason);
