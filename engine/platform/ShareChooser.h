// Sharing: the system's chooser of where to share a link, with the chooser's title, the subject
// and the link. Mail links go through AppServices::OpenUrl instead.
#pragma once

#include "engine/platform/RequestLog.h"

#include <string>
#include <string_view>

namespace vorrowdun::engine {

struct ShareRequest {
    std::string title;   // the chooser's own title
    std::string subject; // the subject line of the message
    std::string link;    // the message's text
};

class ShareChooser {
public:
    virtual ~ShareChooser()                      = default;
    virtual void Open(const ShareRequest& share) = 0;
};

// The desktop stand-in: there is no chooser, so it logs what would be shared.
class DesktopShare : public ShareChooser {
public:
    void Open(const ShareRequest& share) override;
};

// For tests: records every share as "<title> | <subject> | <link>".
class RecordingShare : public ShareChooser, public RequestLog {
public:
    void Open(const ShareRequest& share) override;
};

} // namespace vorrowdun::engine
