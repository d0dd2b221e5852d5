#include "game/scenes/ScriptOrder.h"

#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/SpeechBubble.h"
#include "game/data/ActorDatabase.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"

namespace vorrowdun {

const std::vector<engine::ScriptOrderRow>& ScriptOrder::Rows() {
    // clang-format off
    static const std::vector<engine::ScriptOrderRow> rows = {
    //   type                          creation  start
        // the data tables: the characters at creation, the catalogue before the tables that
        // share its items, every table before the code that reads it
        {typeid(ActorDatabase),        -50,      0},
        {typeid(ItemDatabase),         0,        -50},
        {typeid(NaturalDatabase),      0,        -50},
        {typeid(CreatureDatabase),     0,        -50},
        {typeid(BlueprintDatabase),    0,        -40},
        {typeid(LaboratoryDatabase),   0,        -40},
        {typeid(PurifierDatabase),     0,        -40},
        {typeid(BankItemDatabase),     0,        -40},
        {typeid(RandomBoxDatabase),    0,        -40},
        // the feedback services: the effect pools filled, the notices and remarks built and the
        // speakers found before any start code asks for them; the pause button's start, which
        // applies the stored switches and so starts the music, comes after the sound manager's
        {typeid(EffectMngr),           0,        -30},
        {typeid(SoundMngr),            0,        -30},
        {typeid(MessageMngr),          0,        -30},
        {typeid(SpeechBubble),         0,        -30},
    };
    // clang-format on
    return rows;
}

const std::vector<ScriptOrder::Pair>& ScriptOrder::Pairs() {
    // before                        after                         phase   why
    static const std::vector<Pair> pairs = {};
    return pairs;
}

void ScriptOrder::Apply() {
    engine::SetScriptOrder(Rows());
}

} // namespace vorrowdun
