// Pointer dispatch: who hears a press, click, drag and drop, in what order, and what stops or
// cancels them.
#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace vorrowdun::engine::testing {
namespace {

// Two inventory-like slots, each with an icon child, and the icon that follows the finger.
class SlotDrag : public UiTest {
protected:
    // The base SetUp has to run first, because it empties the shared trace and creates the canvas
    // that Widget uses as the default parent.
    void SetUp() override {
        UiTest::SetUp();
        for (const char* name : {"SlotA", "SlotB"}) {
            // The fifth character of the name picks the place: 'A' puts the slot at x 400,
            // spanning 340 to 460, and 'B' puts it at 1200, spanning 1140 to 1260.
            const float x    = name[4] == 'A' ? 400.0f : 1200.0f;
            GameObject& slot = Widget(name, nullptr, {x, 540}, {120, 120});
            // The icon covers the middle of its slot and has no handlers, so whatever a touch on
            // it causes can only be heard by bubbling up to the slot, where the three recorders
            // sit.
            Widget("Icon", &slot, {x, 540}, {100, 100});
            slot.AddComponent<PressRecorder>();
            slot.AddComponent<DragRecorder>();
            slot.AddComponent<DropRecorder>();
        }
        a = Find("Canvas/SlotA");
        b = Find("Canvas/SlotB");
        // It lies over slot B, under the finger, as a drag icon would at the release.
        Widget("DragIcon", nullptr, {1200, 540}, {100, 100}).GetComponent<Image>()->SetTouchTarget(false);
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(SlotDrag, DropOnASlotsIconReachesTheSlotBeforeTheSourceHearsTheEnd) {
    UiDriver finger;
    // The last argument sets how many moves the drag makes, and each move gives one "dragged" in
    // the trace: two here, one in the button table further down.
    finger.Drag("Canvas/SlotA/Icon", "Canvas/SlotB/Icon", 2);
    EXPECT_EQ(Joined(), "SlotA.pressed | SlotA.drag began | SlotA.dragged | SlotA.dragged | SlotA.released | "
                        "SlotB.dropped from SlotA | SlotA.drag ended");
}

TEST_F(SlotDrag, AnEndingTouchStillCountsDuringItsOwnReleaseEvents) {
    UiDriver finger;
    finger.Drag("Canvas/SlotA/Icon", "Canvas/SlotB/Icon", 2);
    // The recorders start at -1, so a 1 proves both that the callback ran and that the ending
    // touch was still counted while it ran.
    EXPECT_EQ(a->GetComponent<PressRecorder>()->touchesAtRelease, 1);
    EXPECT_EQ(b->GetComponent<DropRecorder>()->touchesAtDrop, 1);
    EXPECT_EQ(a->GetComponent<DragRecorder>()->touchesAtEnd, 1);
    engine.Tick(1.0 / 64.0);
    EXPECT_EQ(Input::TouchCount(), 0) << "gone the frame after";
}

TEST_F(SlotDrag, OnlyPrimaryPointersDrag) {
    struct Row {
        PointerButton button;
        const char*   expected;
    };
    // Right and middle buttons still press and release, but the same movement gives them neither
    // drag events nor a drop on slot B.
    const Row rows[] = {
        {PointerButton::Touch, "SlotA.pressed | SlotA.drag began | SlotA.dragged | SlotA.released | "
                               "SlotB.dropped from SlotA | SlotA.drag ended"},
        {PointerButton::Left, "SlotA.pressed | SlotA.drag began | SlotA.dragged | SlotA.released | "
                              "SlotB.dropped from SlotA | SlotA.drag ended"},
        {PointerButton::Right, "SlotA.pressed | SlotA.released"},
        {PointerButton::Middle, "SlotA.pressed | SlotA.released"},
    };
    for (const Row& row : rows) {
        // The trace is one static list shared by all handlers, so it has to be emptied for each
        // row or the previous row's lines would lead the next result.
        Trace().clear();
        UiDriver pointer(row.button);
        pointer.Drag("Canvas/SlotA", "Canvas/SlotB", 1);
        EXPECT_EQ(Joined(), row.expected) << "button " << static_cast<int>(row.button);
    }
}

TEST_F(SlotDrag, ASourceHiddenMidDragStillHearsTheEnd) {
    UiDriver finger;
    finger.Press("Canvas/SlotA/Icon");
    // This point lies between the slots, well outside both, so the drag is already under way when
    // its source is hidden.
    finger.MoveTo({800, 540});
    // From here the slot gets no more "dragged": the move to 1000 and the release leave no such
    // line. It still hears its release and the end of the drag, and the drop still names it as the
    // source.
    a->SetActive(false); // its window closed under the finger
    finger.MoveTo({1000, 540});
    finger.Release("Canvas/SlotB/Icon");
    EXPECT_EQ(Joined(), "SlotA.pressed | SlotA.drag began | SlotA.dragged | SlotA.released | "
                        "SlotB.dropped from SlotA | SlotA.drag ended");
}

TEST_F(SlotDrag, ADestroyedSourceCancelsTheDrag) {
    LogCapture log;
    UiDriver   finger;
    finger.Press("Canvas/SlotA/Icon");
    finger.MoveTo({800, 540});
    // Destruction waits for the end of the frame, so the next move still reaches the slot and
    // gives the second "dragged". Only the move after that finds the source gone and cancels the
    // drag.
    Destroy(*a);
    finger.MoveTo({1000, 540}); // the destroy happens at the end of this frame
    finger.MoveTo({1100, 540});
    finger.Release("Canvas/SlotB/Icon");
    EXPECT_EQ(Joined(), "SlotA.pressed | SlotA.drag began | SlotA.dragged | SlotA.dragged")
        << "no drop, no end, no click after the source went";
    // Another move and a release follow the destruction, yet the cancellation is logged once, not
    // once per later event.
    EXPECT_EQ(log.Count("the drag of pointer 0 was cancelled: its source was destroyed"), 1);
}

TEST_F(SlotDrag, ACancelledTouchEndsTheDragWithoutADrop) {
    UiDriver finger;
    finger.Press("Canvas/SlotA/Icon");
    // The finger now rests on slot B, where a normal release would drop. That makes the missing
    // "dropped" line the work of the cancel alone.
    finger.MoveTo("Canvas/SlotB/Icon");
    finger.Cancel();
    EXPECT_EQ(Joined(),
              "SlotA.pressed | SlotA.drag began | SlotA.dragged | SlotA.released | SlotA.drag ended");
}

TEST_F(SlotDrag, AMoveWithinTheThresholdIsNoDrag) {
    UiDriver finger;
    finger.Press("Canvas/SlotA");
    // From the slot's centre at (400, 540) this is 5 across and 5 up, about 7 units in all, which
    // stays below the distance that begins a drag.
    finger.MoveTo({405, 545});
    finger.Release();
    EXPECT_EQ(Joined(), "SlotA.pressed | SlotA.released");
}

// A chain Window > Panel > Label, the label hit; press handlers placed per row.
TEST_F(UiTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    struct Row {
        bool        onLabel, onPanel, onWindow;
        bool        labelHandlerDisabled;
        const char* expected;
    };
    // In the fourth row the label has a handler that is disabled, so the search goes on past it to
    // the window. In the last row nobody handles the press and the trace stays empty.
    const Row rows[] = {
        {true, false, true, false, "Label.pressed | Label.released"},
        {false, true, true, false, "Panel.pressed | Panel.released"},
        {false, false, true, false, "Window.pressed | Window.released"},
        {true, false, true, true, "Window.pressed | Window.released"},
        {false, false, false, false, ""},
    };
    // Windows of earlier rows stay in the scene. They are 150 wide and set 200 apart, so the first
    // spans 25 to 175 and the next 225 to 375, and no click can land on an older one.
    float x = 100.0f;
    for (const Row& row : rows) {
        Trace().clear();
        GameObject& window = Widget("Window", nullptr, {x, 540}, {150, 300});
        GameObject& panel  = Widget("Panel", &window, {x, 540}, {120, 200});
        GameObject& label  = Widget("Label", &panel, {x, 540}, {80, 40});
        // With the window and panel images out of the hit test, only the label can be hit, and its
        // ancestors hear the press by bubbling alone.
        window.GetComponent<Image>()->SetTouchTarget(false);
        panel.GetComponent<Image>()->SetTouchTarget(false);
        if (row.onWindow) window.AddComponent<PressRecorder>();
        if (row.onPanel) panel.AddComponent<PressRecorder>();
        if (row.onLabel) label.AddComponent<PressRecorder>().SetEnabled(!row.labelHandlerDisabled);
        UiDriver finger;
        // The click goes to a point and not to a path, since every row adds another "Window" under
        // the canvas and the name no longer tells them apart.
        finger.Click({x, 540});
        EXPECT_EQ(Joined(), row.expected) << "row at x " << x;
        x += 200.0f;
    }
}

TEST_F(UiTest, AHandlerThatThrowsEndsAloneAndTheOthersStillHear) {
    struct Thrower : Component, PressHandler {
        // The text of the exception ends up in the log line checked below, after the component's
        // type, the callback and the object's name.
        void OnPressed(const PointerEvent&) override { throw std::runtime_error("broken slot"); }
    };
    GameObject& slot = Widget("Slot");
    slot.AddComponent<Thrower>();
    slot.AddComponent<PressRecorder>();
    LogCapture log;
    UiDriver   finger;
    finger.Click("Canvas/Slot");
    EXPECT_TRUE(log.Contains("Thrower.OnPressed on 'Slot': broken slot"));
    EXPECT_EQ(Joined(), "Slot.pressed | Slot.released");
}

TEST_F(UiTest, AClickNeedsThePressAndReleaseOnTheSameHandlerWithoutADrag) {
    GameObject& ok     = Widget("Ok", nullptr, {600, 540});
    GameObject& cancel = Widget("Cancel", nullptr, {1300, 540});
    ok.AddComponent<ClickRecorder>();
    cancel.AddComponent<ClickRecorder>();
    GameObject& label = Widget("Label", &ok, {600, 540}, {50, 20}); // bubbles to Ok
    (void)label;
    struct Row {
        const char* from;
        const char* to;
        const char* expected;
    };
    // The third row presses one button and releases over the other, and neither of them counts it
    // as a click.
    const Row rows[] = {
        {"Canvas/Ok", "Canvas/Ok", "Ok.clicked"},
        {"Canvas/Ok/Label", "Canvas/Ok", "Ok.clicked"},
        {"Canvas/Ok", "Canvas/Cancel", ""},
    };
    for (const Row& row : rows) {
        Trace().clear();
        UiDriver finger;
        finger.Press(row.from);
        finger.Release(row.to);
        EXPECT_EQ(Joined(), row.expected) << row.from << " -> " << row.to;
    }
    // A drag that begins (on a draggable parent) spoils the click even back on the button.
    canvas->AddComponent<DragRecorder>();
    // Ok has no drag handler, so its drags bubble to the canvas. The recorder is added only after
    // the table, because the move from Ok to Cancel would otherwise write drag lines where an
    // empty trace is expected.
    Trace().clear();
    UiDriver finger;
    finger.Press("Canvas/Ok");
    // Ok is 100 wide and ends at x 650, so this leaves the button. Releasing back on it moves the
    // pointer once more, hence the second "dragged".
    finger.MoveTo({700, 540});
    finger.Release("Canvas/Ok");
    EXPECT_EQ(Joined(), "Canvas.drag began | Canvas.dragged | Canvas.dragged | Canvas.drag ended");
}

TEST_F(UiTest, TwoFingersWorkApart) {
    GameObject& stick  = Widget("Stick", nullptr, {300, 300}, {200, 200});
    GameObject& action = Widget("Action", nullptr, {1600, 300}, {200, 200});
    stick.AddComponent<DragRecorder>();
    action.AddComponent<PressRecorder>();
    // Each driver has its own pointer id, which keeps the thumb's drag open while the other finger
    // does a whole click. The resting thumb adds no "dragged" in those frames.
    UiDriver thumb(PointerButton::Touch, 0);
    UiDriver other(PointerButton::Touch, 1);
    thumb.Press("Canvas/Stick");
    thumb.MoveTo({350, 300});
    other.Click("Canvas/Action");
    thumb.Release();
    EXPECT_EQ(Joined(),
              "Stick.drag began | Stick.dragged | Action.pressed | Action.released | Stick.drag ended");
}

TEST_F(UiTest, ALeftButtonThatIsAlsoTouchZeroPressesAndClicksOnce) {
    GameObject& ok = Widget("Ok", nullptr, {960, 540}, {200, 80});
    ok.AddComponent<PressRecorder>();
    ok.AddComponent<ClickRecorder>();
    InputFeed& feed = GetService<InputFeed>();
    // The feed is driven by hand so that mouse button and touch go down at the same point before a
    // single tick, and up again before the next. Handled as two pointers, they would write every
    // line twice.
    feed.SetMouse({960, 540});
    feed.SetMouseButton(0, true);
    feed.TouchDown(0, {960, 540});
    engine.Tick(1.0 / 64.0);
    feed.SetMouseButton(0, false);
    feed.TouchUp(0, {960, 540});
    engine.Tick(1.0 / 64.0);
    EXPECT_EQ(Joined(), "Ok.pressed | Ok.released | Ok.clicked");
}

// The bank's closed panel over its trade button: a canvas group decides whether it stops touches.
TEST_F(UiTest, ACanvasGroupThatCatchesTouchesStopsThemAndOneThatDoesNotLetsThemThrough) {
    int         trades = 0;
    GameObject& trade  = Widget("Trade", nullptr, {960, 540}, {200, 80});
    trade.AddComponent<Button>().Clicked().Add(Callback(&trade, "Trade", [&] { ++trades; }));
    // The panel is created after the trade button and is larger, so it is drawn over it and is the
    // first thing a touch meets.
    GameObject&  panel = Widget("ClosedPanel", nullptr, {960, 540}, {800, 600});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    UiDriver     finger;

    finger.Click({960, 540});
    EXPECT_EQ(trades, 0) << "the panel catches the touch";
    // The first click ran with the group's default, which catches touches. After this call neither
    // the group nor the panel's own image holds the touch back.
    group.SetCatchesTouches(false);
    finger.Click({960, 540});
    EXPECT_EQ(trades, 1) << "touches pass through the panel";
}

TEST_F(UiTest, ButtonsClickOnlyWhileInteractable) {
    int         clicks = 0;
    GameObject& window = Widget("Window", nullptr, {960, 540}, {600, 400});
    window.GetComponent<Image>()->SetTouchTarget(false);
    // This recorder would write "clicked" if a click bubbled past the button. It must stay silent
    // in all rows, also when the button or its group is not interactable.
    window.AddComponent<ClickRecorder>();
    CanvasGroup& group  = window.AddComponent<CanvasGroup>();
    GameObject&  claim  = Widget("Claim", &window);
    Button&      button = claim.AddComponent<Button>();
    button.Clicked().Add(Callback(&claim, "Claim", [&] { ++clicks; }));
    struct Row {
        bool buttonOn, groupOn;
        int  clicks;
    };
    // The button clicks only when both its own flag and that of the group above it are on;
    // switching off either one is enough to stop it.
    const Row rows[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Row& row : rows) {
        clicks = 0;
        Trace().clear();
        button.SetInteractable(row.buttonOn);
        group.SetInteractable(row.groupOn);
        UiDriver finger;
        finger.Click("Canvas/Window/Claim");
        EXPECT_EQ(clicks, row.clicks) << row.buttonOn << row.groupOn;
        EXPECT_EQ(Joined(), "") << "the button keeps the click from its window";
    }
}

TEST_F(UiTest, TheDriverRefusesPathsItCannotReach) {
    Widget("Hidden").SetActive(false);
    // A missing object, an inactive one and one outside any canvas all throw, so a mistyped path
    // fails the test at once and does not click some other place.
    EXPECT_THROW((void)UiDriver::PointOf("Canvas/Missing"), std::invalid_argument);
    EXPECT_THROW((void)UiDriver::PointOf("Canvas/Hidden"), std::invalid_argument);
    CreateObject("Loose");
    EXPECT_THROW((void)UiDriver::PointOf("Loose"), std::invalid_argument) << "on no canvas";
}

} // namespace
} // namespace vorrowdun::engine::testing
