// The mail button: opens a mail to the makers with the system's mail handler.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace vorrowdun {

class SendEMail : public engine::Component {
public:
    void WriteMail();

    // The link WriteMail opens: the contact address ("contactMail" in the configuration), with
    // the subject and the body percent-encoded.
    [[nodiscard]] static std::string MailLink();
    // `text` with every byte but letters, digits and "-._~" as %XX.
    [[nodiscard]] static std::string PercentEncode(std::string_view text);
};

} // namespace vorrowdun
