// Scene data of the feedback services: the effect templates under "Effect/", and the objects of
// the effect and sound managers as the in-game scene and the lobby hold them.
#pragma once

#include "engine/core/GameObject.h"

namespace vorrowdun {

// Registers "Effect/EffectPool" and the template of every effect of the catalogue.
void RegisterEffectTemplates();

// The in-game effect manager's object (its pools are filled at its start).
engine::GameObject& BuildEffectMngr();
// The in-game sound manager's object with its nine named speakers, its one-shot speakers and
// its clips from the manifest.
engine::GameObject& BuildSoundMngr();
// The lobby's sound manager with its three speakers and clips.
engine::GameObject& BuildLobbySoundMngr();

} // namespace vorrowdun
