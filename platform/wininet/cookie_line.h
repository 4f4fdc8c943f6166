// A cookie given to InternetSetCookieA, as a line of curl's cookie-store format.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace platform::wininet {

// The line that stores the cookie `name` with `data` (its value, then any attributes after ";")
// for the URL's host, with expiry times counted from `now`; nullopt when the cookie may not be
// stored: a URL without a host, an empty name, a control byte or ";" in a name or value, "=" in
// the name, or a Domain attribute that does not cover the host.
std::optional<std::string> cookie_line(const std::string& url, const std::string& name,
                                       const std::string& data, std::time_t now);

}  // namespace platform::wininet
