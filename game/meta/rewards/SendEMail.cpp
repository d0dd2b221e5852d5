/*
 * Builds a mailto link from the configured address and fixed texts, and has the platform open it.
 */
#include "game/meta/rewards/SendEMail.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Config.h"

namespace vorrowdun {

std::string SendEMail::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string           out;
    for (const char c : text) {
        // char may be signed, so a byte above 0x7F could be negative and give a wrong index into
        // kHex.
        const auto b    = static_cast<unsigned char>(c);
        const bool kept = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                          b == '-' || b == '.' || b == '_' || b == '~';
        if (kept) {
            out += c;
        } else {
            out += '%';
            // High half first: a space is 0x20, so it becomes "%20".
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string SendEMail::MailLink() {
    // With no address configured the link has an empty recipient. The address itself goes in
    // unencoded.
    const std::string address = engine::GetService<engine::Config>().GetString("contactMail").value_or("");
    return "mailto:" + address + "?subject=" + PercentEncode("to Brackenfig") +
           "&body=" + PercentEncode("from Vorrowdun");
}

void SendEMail::WriteMail() {
    engine::GetService<engine::Platform>().App().OpenUrl(MailLink());
}

} // namespace vorrowdun
