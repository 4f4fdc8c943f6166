// The Windows Internet API calls of the web fetch: handles, flags and results as the original's.
#pragma once

#include <cstdint>
#include <string>

namespace platform::wininet {

using HINTERNET = void*;
using INTERNET_PORT = uint16_t;

constexpr uint32_t INTERNET_OPEN_TYPE_DIRECT = 1;
constexpr uint32_t INTERNET_OPEN_TYPE_PROXY = 3;
constexpr uint32_t INTERNET_SERVICE_HTTP = 3;
constexpr INTERNET_PORT INTERNET_DEFAULT_PORT = 0;

constexpr uint32_t INTERNET_FLAG_RELOAD = 0x80000000;
constexpr uint32_t INTERNET_FLAG_NEED_FILE = 0x00000010;
constexpr uint32_t INTERNET_FLAG_NO_COOKIES = 0x00080000;
constexpr uint32_t INTERNET_FLAG_NO_AUTO_REDIRECT = 0x00200000;
constexpr uint32_t INTERNET_FLAG_SECURE = 0x00800000;
constexpr uint32_t INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS = 0x00004000;

constexpr uint32_t HTTP_QUERY_RAW_HEADERS_CRLF = 22;

// A root handle. The agent text is the User-Agent of its requests (none when empty) unless their
// header text holds one. INTERNET_OPEN_TYPE_PROXY takes a proxy list of entries separated by
// spaces or ";": "http=host:port" names the proxy of http requests, a bare "host:port" that of
// every request; other requests go direct. A direct handle never takes a proxy from the
// environment. Null for another access type, a list that names no http proxy, or a list that
// holds CR or LF. The bypass list and the flags are not supported and must be empty and 0.
HINTERNET InternetOpenA(const char* agent, uint32_t access_type, const char* proxy,
                        const char* proxy_bypass, uint32_t flags);

// A connection handle for the host and port (INTERNET_DEFAULT_PORT: the scheme's own); nothing
// goes over the network yet. Credentials are not supported: the program passes none.
HINTERNET InternetConnectA(HINTERNET internet, const char* server, INTERNET_PORT port,
                           const char* user, const char* password, uint32_t service, uint32_t flags,
                           uintptr_t context);

// A request handle. INTERNET_FLAG_SECURE makes it https. Replies never come from a cache (there
// is none), so INTERNET_FLAG_RELOAD and INTERNET_FLAG_NEED_FILE change nothing; without
// INTERNET_FLAG_NO_COOKIES the request takes part in the process's cookie store. Redirects are
// followed unless INTERNET_FLAG_NO_AUTO_REDIRECT; a plain-http request follows one to https
// only with INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS, and an https request never follows one to
// plain http (it then ends at the redirect with its status and headers, and no body). Only GET
// and POST, and "HTTP/1.1" and "HTTP/1.0", are spoken; the referrer and the accept types are not
// supported and must be empty and null.
HINTERNET HttpOpenRequestA(HINTERNET connect, const char* verb, const char* object,
                           const char* version, const char* referrer, const char** accept_types,
                           uint32_t flags, uintptr_t context);

// Sends the request with the lines of `headers` (ended by CR LF; empty lines are skipped) and
// the body, follows redirects and receives the final response's status and headers; its body is
// received as InternetReadFile asks for it. Certificates are verified against the system's trust
// store. The client adds Host, Content-Length where needed and Proxy-Connection through a proxy.
// Connections stay open between the requests of the process, as the real API's do: a request to
// the same host and port by the same road (direct or through the same proxy) takes an idle one,
// and a request that ends before its reply has been read to the end closes its own. A kept
// connection on which bytes wait or which the peer has closed is closed, not taken. False when no
// response came; a request whose thread has been asked to stop gives up soon, also in the middle of
// its body.
bool HttpSendRequestA(HINTERNET request, const char* headers, uint32_t headers_length,
                      const void* optional, uint32_t optional_length);

// Up to `to_read` further bytes of the body, fewer only at its end or where the exchange broke
// off; a count of 0 at its end and when nothing came.
bool InternetReadFile(HINTERNET file, void* buffer, uint32_t to_read, uint32_t* read);

// HTTP_QUERY_RAW_HEADERS_CRLF only: the final response's status line and header lines, each
// ended by CR LF, and a NUL. When they do not fit, the buffer is left as it was, the length is
// set to what is needed and the result is false. No index is supported.
bool HttpQueryInfoA(HINTERNET request, uint32_t info_level, void* buffer, uint32_t* buffer_length,
                    uint32_t* index);

bool InternetCloseHandle(HINTERNET handle);

// Stores a cookie for the URL's host in the process's cookie store (kept in memory for the run).
// `data` is the value with any attributes ("1; path=/"); a Domain attribute must cover the host.
// False for a URL without a host, an empty name or a name or value that holds a control byte,
// ";" or (for the name) "=".
bool InternetSetCookieA(const char* url, const char* name, const char* data);

// For tests and the demo only; the program never calls it. Every later connection to
// `host:port` goes to `to_host:to_port` in its place (curl's connect-to form
// "host:port:to_host:to_port"), and the certificates of `extra_ca_file` are trusted beside the
// system's. Empty texts take the seam away.
void set_test_route(const std::string& connect_to, const std::string& extra_ca_file);

}  // namespace platform::wininet
