// Everything of the physics that game code uses, in one include: colliders, bodies, the
// character mover, ChildTriggers, the world and its queries (CastRay, QuerySphere).
#pragma once

#include "engine/physics/CharacterMover.h"
#include "engine/physics/ChildTriggers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
