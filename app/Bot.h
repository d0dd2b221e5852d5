// Players that play: a bot reads the run's state inside the program but acts only through the
// input a player has (the keys and fingers on the screen's widgets, through the interface's own
// hit test), so everything it does a player could do. A test and balance tool of the headless
// program, never a mode of the game. It prints a `bot: …` line for each decision, never per frame.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun {
class NaturalMngr;
}

namespace vorrowdun::app {

class Bot {
public:
    // gatherer: fells the nearest natural object with the right tool, picks up what drops, eats
    // and drinks when a gauge runs low, uses a toilet that stands, makes a workbench by hand and
    // an axe and a pickaxe at it, and goes home at night. builder: the gatherer's day, and a
    // campfire, a toilet, and walls, a door and towers around its home, repaired at dawn. fighter:
    // the gatherer's day, but it attacks the nearest creature that comes for it and flees at low HP.
    enum class Kind { Gatherer, Builder, Fighter };
    static constexpr std::array<std::string_view, 3> kNames = {"gatherer", "builder", "fighter"};
    [[nodiscard]] static std::optional<Kind>         KindOf(std::string_view name);

    // Where a recipe is made.
    enum class Station { Hand, Workbench, Factory };

    using Print = std::function<void(const std::string& line)>;
    Bot(Kind kind, Print print);

    // Feeds this frame's input; the run calls it before each frame.
    void BeforeFrame(double now);

private:
    // A finger on one widget: a tap is down in one frame and up in the next; a hold stays down
    // until `until` says it is done, or it runs out.
    struct Touch {
        engine::Ref<engine::GameObject> target;
        engine::Vector2                 at;
        double                          ends = 0.0; // a hold's last moment
        std::function<bool()>           until;      // a hold is done; none for a tap
    };
    // A recipe being made: the station opens, the page turns, the slot, the make button.
    struct Crafting {
        int     id      = 0;
        Station station = Station::Hand;
        int     page = 0, slot = 0;
        int     step = 0;
        bool    said = false;
    };

    void Say(const std::string& line);
    void SayOnce(const std::string& line); // not again until another line was said
    void Keys(std::optional<engine::Vector3> towards);
    bool Tap(engine::GameObject* widget);
    bool Hold(engine::GameObject* widget, double seconds, std::function<bool()> until);
    bool GoOnTouching(double now);

    void Decide(double now);
    bool Survive();
    bool Scoop();
    bool UseToilet();
    bool Craft();
    bool Place();
    bool Repair();
    bool Fight();
    bool GoHome();
    bool Rest();
    bool Gather(double now);
    bool Feeds(const NaturalMngr& naturals, int id); // its drops hold food, looked up once a kind
    bool WalkTo(engine::GameObject& target, double now);
    bool SelectSlot(int slot);
    bool ToHand(const std::function<bool(int slot)>& wanted);
    bool ReadyHands(int rightType);
    [[nodiscard]] std::vector<int>             BaseWanted() const;
    [[nodiscard]] std::vector<engine::Vector3> BaseCells() const;

    Kind                            kind_;
    Print                           print_;
    double                          now_ = 0.0;
    std::vector<std::string>        standing_, heard_; // conditions said, and said again this frame
    int                             scoops_ = 0;
    std::array<bool, 4>             keys_{}; // W, A, S, D as fed
    std::optional<Touch>            touch_;
    engine::Vector2                 dragFrom_, dragTo_;
    int                             dragMoves_ = 0; // frames of a drag still to go
    std::optional<Crafting>         craft_;
    double                          craftAgain_ = 0.0; // no crafting before this moment
    std::optional<double>           startAt_;
    std::optional<engine::Vector3>  home_;
    int                             nightOf_       = 0; // the day whose night the bot went home for
    int                             dawnOf_        = 0; // the day whose dawn repairs are done
    float                           homeBest_      = 0.0f;
    double                          homeBestAt_    = 0.0;
    bool                            homeBlocked_   = false; // tonight's way home is blocked
    bool                            placeAnywhere_ = false; // home is out of reach for a station
    engine::Ref<engine::GameObject> goal_;                  // what the bot walks to
    float                           bestDistance_ = 0.0f;
    double                          bestAt_       = 0.0;
    std::vector<engine::Ref<engine::GameObject>> skipped_; // out of reach, until the next morning
    int                                          skippedDay_ = 0;
    std::optional<engine::Vector3>               placeCell_;
    std::vector<engine::Vector3>                 skippedCells_; // cells of the base it could not fill
    int                                          placeTurn_ = 0;
    engine::Ref<engine::GameObject>              fought_;
    bool                                         fleeing_ = false;
    bool                                         over_    = false;
    std::map<int, bool>                          feeds_;
};

} // namespace vorrowdun::app
