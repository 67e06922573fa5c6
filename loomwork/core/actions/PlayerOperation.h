#pragma once

namespace Loomwork::Core
{

// What the player actions ask of an engine player (a timeline's director, a video player).
enum class PlayerOperation : int
{
    Play = 0,
    Pause = 1,
    Stop = 2
};

// Runs the operation on a player that has Play(), Pause() and Stop(); nothing without one.
template <class Player> void ApplyPlayerOperation(Player* player, PlayerOperation operation)
{
    if (player == nullptr)
        return;
    switch (operation)
    {
    case PlayerOperation::Play:
        player->Play();
        break;
    case PlayerOperation::Pause:
        player->Pause();
        break;
    case PlayerOperation::Stop:
        player->Stop();
        break;
    }
}

} // namespace Loomwork::Core
