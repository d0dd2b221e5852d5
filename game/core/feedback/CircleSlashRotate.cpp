/*
 * Spins the object about its z axis while its size swings between scaleMin and scaleMax. Enabling
 * starts one endless routine for each effect, and disabling stops both by the same names, leaving
 * the transform as last set. Each routine resets its own counter when it starts and advances once
 * per frame.
 */
#include "game/core/feedback/CircleSlashRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

void CircleSlashRotate::OnEnable() {
    StartRoutine("RotateChoiceEffect", RotateChoiceEffect());
    StartRoutine("ScaleChoiceEffect", ScaleChoiceEffect());
}

void CircleSlashRotate::OnDisable() {
    StopRoutine("RotateChoiceEffect");
    StopRoutine("ScaleChoiceEffect");
}

engine::Routine CircleSlashRotate::RotateChoiceEffect() {
    rotateCount = 0.0f;
    for (;;) {
        // The test precedes the step, so 355 plus 10 shows 365 for one frame; the next frame drops
        // the excess and restarts from 0.
        if (rotateCount < 360.0f) {
            rotateCount += engine::Time::Delta() * rotateSpeed;
            transform().SetRotation(engine::Quaternion::FromEuler(0.0f, 0.0f, rotateCount));
        } else {
            rotateCount = 0.0f;
            transform().SetRotation(engine::Quaternion::Identity());
        }
        co_await engine::NextFrame();
    }
}

engine::Routine CircleSlashRotate::ScaleChoiceEffect() {
    scaleCount     = scaleMax;
    bool shrinking = true;
    for (;;) {
        if (shrinking) {
            // A step may pass the limit for one frame; the next frame snaps to the limit and turns
            // round.
            if (scaleCount > scaleMin) {
                scaleCount -= engine::Time::Delta() * scaleSpeed;
            } else {
                scaleCount = scaleMin;
                shrinking  = false;
            }
        } else {
            if (scaleCount < scaleMax) {
                scaleCount += engine::Time::Delta() * scaleSpeed;
            } else {
                scaleCount = scaleMax;
                shrinking  = true;
            }
        }
        transform().SetLocalScale({scaleCount, scaleCount, 1.0f});
        co_await engine::NextFrame();
    }
}

} // namespace vorrowdun
