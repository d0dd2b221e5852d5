/*
 * Adds the player's position to the camera's own starting position in each late frame; with no
 * object tagged "Player" the camera stays put.
 */
#include "game/core/player/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace vorrowdun {

void CameraFollow::OnStart() {
    if (engine::GameObject* player = engine::FindWithTag("Player")) targetTr = player->GetTransform();
    cameraTr  = transform();
    cameraPos = transform().Position();
}

void CameraFollow::OnLateFrame() {
    if (targetTr) cameraTr->SetPosition(cameraPos + targetTr->Position());
}

} // namespace vorrowdun
