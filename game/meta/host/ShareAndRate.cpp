/*
 * Takes the store link from the configuration once at creation, then answers a button press with a
 * routine that opens the platform's share chooser after the frame ends.
 */
#include "game/meta/host/ShareAndRate.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Config.h"

namespace vorrowdun {

void ShareAndRate::OnCreate() {
    url_android = engine::GetService<engine::Config>().GetString("storeLink").value_or("");
}

void ShareAndRate::ClickShareButton() {
    StartRoutine(ShareAndroidText());
}

engine::Routine ShareAndRate::ShareAndroidText() {
    co_await engine::EndOfFrame();
    engine::GetService<engine::Platform>().Share().Open({"Share Via", subject, url_android});
}

} // namespace vorrowdun
