/*
 * Both choosers turn a request into the same one-line text, which one writes to the log and the
 * other keeps as a record.
 */
#include "engine/platform/ShareChooser.h"

#include "engine/core/Log.h"

namespace vorrowdun::engine {

namespace {

std::string Text(const ShareRequest& share) {
    return share.title + " | " + share.subject + " | " + share.link;
}

} // namespace

void DesktopShare::Open(const ShareRequest& share) {
    Log::Info("share: " + Text(share));
}

void RecordingShare::Open(const ShareRequest& share) {
    Record(Text(share));
}

} // namespace vorrowdun::engine
