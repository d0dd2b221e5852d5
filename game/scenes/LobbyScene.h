// Scene data of the lobby (scene 1) and the story intro (scene 8), laid out for the 1920 x 1080
// screen. Every button and card is an object under "Canvas" that a player, or a script, clicks
// by its path: "Canvas/ButtonGroup/NewGameButton", "Canvas/NewGameWindow/LevelGroup/StartButton".
#pragma once

namespace vorrowdun {

void BuildLobbyScene();
void BuildIntroScene();

} // namespace vorrowdun
