// The share button: opens the system's chooser to share the game's store page.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace vorrowdun {

class ShareAndRate : public engine::Component {
public:
    std::string subject = "Don't Die! Vorrowdun!";
    std::string url_android; // the store page ("storeLink" in the configuration)

    void ClickShareButton();

protected:
    void OnCreate() override;

private:
    engine::Routine ShareAndroidText();
};

} // namespace vorrowdun
