/*
 * Checks how the colliders of each registered template answer sphere queries made with the game's
 * masks. GameQueryMasks supplies the default masks. QueryMaskBreaches first collects the template
 * names, then makes each template in an engine of its own, surrounds its colliders with one sphere
 * and queries that sphere once per mask. Each breach becomes one line of text, so an empty result
 * means the rule holds.
 */
#include "support/QueryMaskCheck.h"

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/scenes/PhysicsLayers.h"

#include <algorithm>
#include <array>

namespace vorrowdun::testing {

using namespace engine;

// The array is static and filled on the first call, so the returned span stays valid after the
// function returns.
std::span<const LayerMask> GameQueryMasks() {
    // From the game itself: the player's two ray masks, and single layers by their names in the
    // game's layer table.
    static const std::array<LayerMask, 8> kMasks = [] {
        LayerMatrix layers;
        layers.Load(PhysicsLayers::Names(), PhysicsLayers::PairsOff());
        return std::array<LayerMask, 8>{
            PlayerCtrl::kCastMask,
            static_cast<LayerMask>(PlayerCtrl::kBuildMask),
            layers.Mask({"Water"}),
            layers.Mask({"WarmObject"}),
            layers.Mask({"DroppedItem"}),
            layers.Mask({"Ice"}),
            layers.Mask({"UntargetedStructure"}),
            layers.Mask({"Coin"}),
        };
    }();
    return kMasks;
}

std::vector<std::string> QueryMaskBreaches(const std::function<void()>& registerTemplates,
                                           std::span<const LayerMask>   masks) {
    std::vector<std::string> breaches;
    std::vector<std::string> names;
    {
        // This engine serves only to list the names; its scope ends before the loop makes others.
        Engine engine;
        registerTemplates();
        names = TemplateNames();
    }
    for (const std::string& name : names) {
        // A fresh engine for each template keeps objects made by earlier ones out of the query.
        Engine engine;
        registerTemplates();
        GameObject* made = Instantiate(name);
        if (!made) continue;
        made->SetActive(true);
        const std::vector<Collider*> own = made->GetComponentsInChildren<Collider>();
        if (own.empty()) continue;
        // Starts from the first collider's bounds and grows to hold them all; the list is known
        // not to be empty here.
        Bounds all = own.front()->WorldShape().WorldBounds();
        for (const Collider* c : own) {
            const Bounds b = c->WorldShape().WorldBounds();
            all.min        = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y),
                              std::min(all.min.z, b.min.z)};
            all.max        = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y),
                              std::max(all.max.z, b.max.z)};
        }
        const Vector3 centre = (all.min + all.max) * 0.5f;
        // Half the diagonal reaches the corners of the box, and 0.01 is a margin for rounding. For
        // corners (0,0,0) and (2,2,1) the diagonal is 3, so the radius is 1.51 around (1, 1, 0.5).
        const float   radius = Distance(all.min, all.max) * 0.5f + 0.01f;
        for (const LayerMask mask : masks) {
            // Colliders that are not the template's own are dropped, so only its own parts can
            // count as a breach.
            std::vector<Collider*> met = QuerySphere(centre, radius, mask);
            std::erase_if(met,
                          [&](Collider* c) { return std::find(own.begin(), own.end(), c) == own.end(); });
            const bool hidden =
                std::any_of(met.begin(), met.end(), [](Collider* c) { return !c->MetByQueries(); });
            // One ordinary collider passes. Two are a breach, and so is a single one that queries
            // should not meet.
            if (met.size() <= 1 && !hidden) continue;
            std::string line = name + ": mask " + std::to_string(mask) + " meets";
            for (std::size_t i = 0; i < met.size(); ++i)
                line += (i ? ", " : " ") + met[i]->gameObject().Name();
            breaches.push_back(line);
        }
    }
    return breaches;
}

} // namespace vorrowdun::testing
