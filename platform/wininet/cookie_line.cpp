// The Set-Cookie attributes turned into the fields of a cookie-store line.
#include "platform/wininet/cookie_line.h"

#include <curl/curl.h>

#include <cstdlib>

#include "platform/wininet/ascii_case.h"

namespace platform::wininet {
namespace {

// The cookie-store line's fields but the name and value.
struct Fields {
  std::string domain, path, tailmatch = "FALSE", secure = "FALSE", prefix;
  // 0 marks a session cookie in curl's format, which is what stays when no attribute gives a time.
  std::time_t expires = 0;
  // Set once Max-Age is seen, so that it wins over Expires in either order.
  bool max_age = false;
};

struct UrlParts {
  std::string host, path;
};

// Addresses have no subdomains, so covers() lets them match only as a whole.
bool is_ip_address(const std::string& host) {
  return host.find_first_not_of("0123456789.") == std::string::npos ||
         host.find(':') != std::string::npos;
}

// Tab, CR and LF fall below 0x20; refusing them keeps a part from splitting the stored line or its
// tab-separated fields. Bytes from 0x80 up pass.
bool clean_cookie_part(const std::string& part, bool is_name) {
  for (unsigned char c : part) {
    if (c < 0x20 || c == 0x7F || c == ';' || (is_name && c == '=')) return false;
  }
  return true;
}

// Strips spaces only: a tab at the edge of a value stays and is then refused by clean_cookie_part.
std::string trim_spaces(const std::string& s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::optional<UrlParts> url_parts(const std::string& url) {
  std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string::npos) return std::nullopt;
  std::string rest = url.substr(scheme_end + 3);
  std::size_t path_start = rest.find('/');
  return UrlParts{lower(rest.substr(0, rest.find_first_of(":/?#"))),
                  path_start == std::string::npos
                      ? "/"
                      : rest.substr(path_start, rest.find_first_of("?#") - path_start)};
}

// The path a cookie without a Path attribute gets: the URL's path up to its last "/".
std::string default_path(const std::string& url_path) {
  // "/a/b" gives "/a"; "/a" gives "/".
  std::size_t last_slash = url_path.rfind('/');
  return last_slash == 0 || last_slash == std::string::npos ? "/" : url_path.substr(0, last_slash);
}

bool covers(const std::string& domain, const std::string& host) {
  return domain == host ||
         (!is_ip_address(host) && host.size() > domain.size() && host.ends_with("." + domain));
}

// False when the attribute keeps the cookie out of the store.
bool take_attribute(const std::string& attribute, const std::string& host, std::time_t now,
                    Fields& fields) {
  std::size_t equals = attribute.find('=');
  std::string key = lower(trim_spaces(attribute.substr(0, equals)));
  std::string given = equals == std::string::npos ? "" : trim_spaces(attribute.substr(equals + 1));
  // Checked before the key is looked at, so a control byte in an unknown attribute's value also
  // refuses the cookie.
  if (!clean_cookie_part(given, false)) return false;
  if (key == "domain" && !given.empty()) {
    std::string wanted = lower(given[0] == '.' ? given.substr(1) : given);
    if (!covers(wanted, host)) return false;
    fields.domain = wanted;
    fields.tailmatch = "TRUE";
  } else if (key == "path" && given.starts_with("/")) {
    fields.path = given;
  } else if (key == "secure") {
    fields.secure = "TRUE";
  } else if (key == "httponly") {
    fields.prefix = "#HttpOnly_";
  } else if (key == "max-age") {
    long long seconds = std::atoll(given.c_str());
    // 1 is a second after the epoch, long past, so the cookie counts as expired; 0 would make it a
    // session cookie instead.
    fields.expires = seconds <= 0 ? 1 : now + seconds;
    fields.max_age = true;
  } else if (key == "expires" && !fields.max_age) {
    std::time_t when = curl_getdate(given.c_str(), nullptr);
    // curl_getdate gives -1 for a date it can't read; the cookie then keeps the expiry it had.
    if (when > 0) fields.expires = when;
  }
  return true;
}

}  // namespace

std::optional<std::string> cookie_line(const std::string& url, const std::string& name,
                                       const std::string& data, std::time_t now) {
  std::optional<UrlParts> parts = url_parts(url);
  std::string value = trim_spaces(data.substr(0, data.find(';')));
  if (!parts || parts->host.empty() || name.empty() || !clean_cookie_part(name, true) ||
      !clean_cookie_part(value, false)) {
    return std::nullopt;
  }
  Fields fields;
  fields.domain = parts->host;
  for (std::size_t at = data.find(';'); at != std::string::npos;) {
    // On the last attribute `next` is npos; the huge count makes substr take the rest, and `at =
    // next` ends the loop.
    std::size_t next = data.find(';', at + 1);
    if (!take_attribute(trim_spaces(data.substr(at + 1, next - at - 1)), parts->host, now, fields))
      return std::nullopt;
    at = next;
  }
  // Still empty here means that no Path starting with "/" was given.
  if (fields.path.empty()) fields.path = default_path(parts->path);
  return fields.prefix + fields.domain + "\t" + fields.tailmatch + "\t" + fields.path + "\t" +
         fields.secure + "\t" + std::to_string(fields.expires) + "\t" + name + "\t" + value;
}

}  // namespace platform::wininet
