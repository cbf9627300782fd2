#pragma once
#include <memory>

#include "MediaPlayer.h"

// The media player the tool's engine uses (libmpg123 with SDL2 sound).
std::unique_ptr<TMediaPlayer> MakeMediaPlayer();

// For a cut whose end is given: the analysis then needs no playing length, and asking
// the decoder for it would read the whole file once more. Its length reads as 0.
std::unique_ptr<TMediaPlayer> MakeLengthlessPlayer();
