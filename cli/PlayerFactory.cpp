/*
 * Creates the engine's media players: the mpg123 one, or the silent one.
 */
#include "PlayerFactory.h"

#include "Mpg123Player.h"
#include "SilentPlayer.h"

std::unique_ptr<TMediaPlayer> MakeMediaPlayer()
{
    return std::make_unique<TMpg123Player>();
}

std::unique_ptr<TMediaPlayer> MakeLengthlessPlayer()
{
    return std::make_unique<TSilentPlayer>();
}
