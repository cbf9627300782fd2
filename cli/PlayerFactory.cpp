#include "PlayerFactory.h"

#include "Mpg123Player.h"

std::unique_ptr<TMediaPlayer> MakeMediaPlayer()
{
    return std::make_unique<TMpg123Player>();
}
