// What widgets hold and show: fill amounts, the draw order the backend draws, faded groups,
// the scrolling strip, and animators on interface objects.
#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollStrip.h"

#include <limits>

namespace vorrowdun::engine::testing {
namespace {

TEST(Image, FillAmountsAreHeldInZeroToOne) {
    // The engine has to exist before CreateObject is called; this test has no fixture to hold one.
    Engine engine;
    Image& bar = CreateObject("Bar").AddComponent<Image>();
    struct Row {
        float       given, held;
        const char* what;
    };
    // Values inside the range come back unchanged, and the comparison is exact. NaN needs care: it
    // compares false with everything, so a plain pair of limit checks would let it through, but
    // here it must be held as 0.
    const Row rows[] = {
        {0.375f, 0.375f, "a gauge at 37.5 of 100"},
        {1.0f, 1.0f, "full"},
        {1.25f, 1.0f, "over its maximum"},
        {-0.1f, 0.0f, "a gauge run below 0"},
        {std::numeric_limits<float>::infinity(), 1.0f, "value over a maximum of 0"},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, "0 over a maximum of 0"},
    };
    for (const Row& row : rows) {
        bar.SetFillAmount(row.given);
        EXPECT_EQ(bar.FillAmount(), row.held) << row.what;
    }
}

TEST_F(UiTest, TheDrawListFollowsCanvasOrderThenTheHierarchy) {
    // All these widgets share the default place in the middle of the screen, so the hit tests
    // below depend on the order alone.
    GameObject& window = Widget("Window");
    Widget("Icon", &window);
    Widget("Frame");
    GameObject& popups = CreateObject("Popups");
    popups.AddComponent<Canvas>().SetSortOrder(5);
    Widget("Notice", &popups);
    GameObject& hp = CreateObject("Canvas_HpBar");
    hp.AddComponent<Canvas>(Canvas::Mode::World).SetSortOrder(10);
    CreateObject("HpGauge", &hp.GetTransform()).AddComponent<Image>();
    // The tooltip sits inside the window, but its own canvas with order 1 lifts its text above
    // Frame, which belongs to the canvas of order 0. Popups, with order 5, comes last.
    GameObject& nested = CreateObject("Tooltip", &window.GetTransform());
    nested.AddComponent<Canvas>().SetSortOrder(1);
    CreateObject("TipText", &nested.GetTransform()).AddComponent<Text>("Axe");
    canvas->GetComponent<Canvas>()->SetSortOrder(0);
    // A disabled image leaves the draw list and is skipped by touches too: it is created after
    // Frame at the same point, yet Frame is what gets hit.
    Widget("Hidden").GetComponent<Image>()->SetEnabled(false);

    std::vector<std::string> names;
    for (const UiSystem::DrawItem& item : GetService<UiSystem>().DrawList())
        names.push_back(item.graphic->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"HpGauge", "Window", "Icon", "Frame", "TipText", "Notice"}))
        << "world canvases below screen ones; a nested canvas is a layer of its own";

    // What draws later covers what draws earlier, for touches too.
    EXPECT_EQ(GetService<UiSystem>().HitTest({960, 540})->Name(), "Notice");
    popups.SetActive(false);
    EXPECT_EQ(GetService<UiSystem>().HitTest({960, 540})->Name(), "Frame");
}

TEST_F(UiTest, CanvasGroupsFadeEverythingBelowThem) {
    GameObject& panel = Widget("Panel");
    GameObject& label = CreateObject("Label", &panel.GetTransform());
    label.AddComponent<Text>("Claimed").SetColor(Color::White().WithAlpha(0.5f));
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    canvas->AddComponent<CanvasGroup>().SetAlpha(0.8f);
    std::vector<float> alphas;
    for (const UiSystem::DrawItem& item : GetService<UiSystem>().DrawList()) alphas.push_back(item.alpha);
    // Group alphas multiply down the hierarchy, and a graphic's own colour alpha joins in. The
    // panel gets 0.8 * 0.5 = 0.4, the label 0.5 * 0.4 = 0.2.
    EXPECT_EQ(alphas, (std::vector<float>{0.8f * 0.5f, 0.5f * (0.8f * 0.5f)}));
}

// The lobby's strip of level cards: dragging anywhere on it moves the cards with the finger.
class LevelStrip : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& viewport = Widget("Levels", nullptr, {960, 540}, {1600, 400});
        strip                = &viewport.AddComponent<ScrollStrip>();
        GameObject& content  = CreateObject("Cards", &viewport.GetTransform());
        RectTransform::Of(content);
        strip->SetContent(&content.GetTransform());
        // The offset is set before the card is placed. With the viewport centred on 960, a content
        // offset of 200 puts the card's centre at 1160, right in the middle of the content.
        strip->SetContentX(200.0f);
        GameObject& card = Widget("Forest", &content, {1160, 540}, {300, 350});
        card.AddComponent<Button>().Clicked().Add(Callback(&card, "Pick", [this] { ++picks; }));
    }
    ScrollStrip* strip = nullptr;
    int          picks = 0;
};

TEST_F(LevelStrip, DraggingMovesTheContentAndPicksNoCard) {
    UiDriver finger;
    // The finger goes 300 left and 20 up. The content follows only the first part, 200 - 300 =
    // -100, which brings the card to x 860, where the click below finds it.
    finger.Drag({1160, 540}, {860, 560});
    EXPECT_EQ(strip->ContentX(), -100.0f) << "the cards followed the finger sideways only";
    EXPECT_EQ(Find("Canvas/Levels/Cards")->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_EQ(picks, 0);
    finger.Click({860, 540});
    EXPECT_EQ(picks, 1) << "the card moved with the strip";
}

TEST_F(LevelStrip, LimitsHoldTheContentWhileDragging) {
    // The first drag asks for 200 - 500 = -300 and stops at -50. The second asks for -50 + 600 =
    // 550 and stops at 200.
    strip->SetLimits(-50.0f, 200.0f);
    UiDriver mouse(PointerButton::Left);
    mouse.Drag({1160, 540}, {660, 540});
    EXPECT_EQ(strip->ContentX(), -50.0f);
    mouse.Drag({800, 540}, {1400, 540});
    EXPECT_EQ(strip->ContentX(), 200.0f);
}

// A window closed by its button: the button fires the animator's "Off", whose clip of length 0
// hides the window from its end event in the same frame.
TEST_F(UiTest, AnAnimatorOnAWindowClosesItFromItsButton) {
    struct Window : Component {
        void OnCreate() override {
            // The animator's clip event and the window meet only through this message name, so it
            // must match the one in the event below.
            OnMessage("HideWindow", [this] { gameObject().SetActive(false); });
        }
    };
    GameObject& window = Widget("Inventory", nullptr, {960, 540}, {800, 600});
    window.AddComponent<Window>();
    Animator&     animator = window.AddComponent<Animator>();
    AnimationClip off;
    off.name   = "Off";
    off.events = {{0.0f, "HideWindow", {}}};
    animator.AddClip(off);
    // The first name is the trigger that the button sets, the second the clip that it starts; they
    // just happen to be equal.
    animator.AddTrigger("Off", "Off");
    GameObject& close = Widget("Close", &window, {1300, 780}, {60, 60});
    close.AddComponent<Button>().Clicked().Add(
        Callback(&animator, "Off", [&] { animator.SetTrigger("Off"); }));

    UiDriver finger;
    // The press alone must change nothing. The release then runs the whole chain, from click to
    // trigger, clip, event and message, within its single frame.
    finger.Press("Canvas/Inventory/Close");
    EXPECT_TRUE(window.ActiveSelf());
    finger.Release(); // one frame
    EXPECT_FALSE(window.ActiveSelf()) << "hidden in the frame of the click";
}

} // namespace
} // namespace vorrowdun::engine::testing
