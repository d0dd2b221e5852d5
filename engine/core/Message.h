// Delivery by name: components register handlers under a name, and a message sent to an object
// reaches every handler of that name on its active, enabled components, in add order.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace vorrowdun::engine {

class GameObject;

using MessageArg = std::variant<std::monostate, int, float, std::string>;

// Unknown names are ignored. Each handler runs guarded. Returns how many handlers ran.
int DeliverByName(GameObject& target, std::string_view name, const MessageArg& arg = {});

} // namespace vorrowdun::engine
