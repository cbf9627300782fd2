#pragma once
#include <memory>

#include "MediaPlayer.h"

// The media player the tool's engine uses (libmpg123 with SDL2 sound).
std::unique_ptr<TMediaPlayer> MakeMediaPlayer();
