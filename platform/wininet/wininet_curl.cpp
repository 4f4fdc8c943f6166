// The Windows Internet API calls over libcurl, on the shared cookie store and kept connections.
#include <curl/curl.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/threads/threads.h"
#include "platform/wininet/ascii_case.h"
#include "platform/wininet/cookie_line.h"
#include "platform/wininet/curl_share.h"
#include "platform/wininet/curl_transfer.h"
#include "platform/wininet/proxy_list.h"
#include "platform/wininet/wininet.h"

namespace platform::wininet {
namespace {

// Process-wide state. Never destroyed: an abandoned transfer may still use it at exit.
struct Client {
  std::mutex mutex;  // guards what follows
  // Addresses of the handles now open. A handle is looked up here by address before anything is
  // read through it, so a null, closed or foreign one is refused without touching its memory.
  std::unordered_set<const void*> handles;
  // One connect-to entry in curl's own format; empty leaves requests on their ordinary route.
  std::string connect_to;
  std::string ca_bundle;  // empty: curl's own trust store
};

Client& client() {
  // The language makes this initialisation run once even when several threads arrive together, so
  // callers need no lock to reach the mutex inside.
  static Client* shared = new Client;
  return *shared;
}

enum class Kind { root, connection, request };

// What a handle passes on to the handles opened from it.
struct Options {
  std::string agent;
  ProxyRoads proxy;
  std::string host;
  // Zero leaves the port out of the URL, and the scheme's default then applies.
  INTERNET_PORT port = 0;
  // A request's own part.
  std::string verb, object;
  long http_version = CURL_HTTP_VERSION_1_1;
  uint32_t flags = 0;
};

struct Handle : Options {
  // Takes just the Options part of a parent handle, so the agent, proxy, host and port are copied
  // but its transfer is not. A child therefore does not depend on its parent staying open.
  Handle(Kind k, const Options& options) : Options(options), kind(k) {}
  Kind kind;
  // A request's exchange, from its send on; kept only once a response came.
  std::unique_ptr<Transfer> transfer;
};

// Ownership passes to the caller as a raw pointer, which InternetCloseHandle later deletes. The
// insert comes before the release so that the unique_ptr still frees the handle if the insert
// throws.
HINTERNET keep(std::unique_ptr<Handle> handle) {
  std::lock_guard lock(client().mutex);
  client().handles.insert(handle.get());
  return handle.release();
}

// Membership is tested before the cast, and a handle of the wrong kind counts as not found. The
// lock covers the lookup alone, so a handle must stay open until the call using it has returned.
Handle* open_handle(HINTERNET handle, Kind kind) {
  std::lock_guard lock(client().mutex);
  if (!client().handles.contains(handle)) return nullptr;
  auto* found = static_cast<Handle*>(handle);
  return found->kind == kind ? found : nullptr;
}

std::string text(const char* p) { return p ? p : ""; }

// curl_slist_append copies the line and returns the list's head, which for an empty list is a new
// node. The old pointer is released first, otherwise reset would free the list it has just been
// given.
void append(HeaderList& list, const std::string& line) {
  list.reset(curl_slist_append(list.release(), line.c_str()));
}

// The colon is part of the match, so "Accept-Language: en" does not count as "accept". The name
// must be given in lower case.
bool names_header(const std::string& line, const std::string& lower_name) {
  return starts_with_folded(line, lower_name + ":");
}

// The header text's lines, and the blank "Name:" entries that keep curl from adding headers of
// its own (Accept, Expect, a form Content-Type) that the Windows client does not send.
HeaderList header_list(const std::string& headers, bool post) {
  HeaderList list(nullptr, curl_slist_free_all);
  bool accept = false, expect = false, content_type = false;
  std::size_t at = 0;
  while (at < headers.size()) {
    // CR and LF each end a line, so "A: 1\r\nB: 2" splits into "A: 1", an empty piece and "B: 2";
    // the empty piece is skipped below.
    std::size_t end = headers.find_first_of("\r\n", at);
    if (end == std::string::npos) end = headers.size();
    std::string line = headers.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    // Tested before a blank value is rewritten, because the rewritten form has no colon to match.
    // A caller's own "Accept:" thus counts as given and goes out empty instead of being
    // suppressed.
    accept = accept || names_header(line, "accept");
    expect = expect || names_header(line, "expect");
    content_type = content_type || names_header(line, "content-type");
    // curl takes "Name:" with a blank value as "do not send"; "Name;" sends it empty.
    std::size_t colon = line.find(':');
    if (colon != std::string::npos &&
        line.find_first_not_of(" \t", colon + 1) == std::string::npos) {
      line = line.substr(0, colon) + ";";
    }
    append(list, line);
  }
  if (!accept) append(list, "Accept:");
  if (!expect) append(list, "Expect:");
  if (post && !content_type) append(list, "Content-Type:");
  return list;
}

// A nonzero result makes curl abort the transfer, which is how a stop request reaches a thread
// waiting inside curl.
int check_stop(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return threads::stop_requested() ? 1 : 0;
}

// A file that cannot be opened gives an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// curl keeps the list pointer without copying the list, so the caller must hold connect_to until
// the transfer ends.
void route(CURL* curl, HeaderList& connect_to) {
  std::lock_guard lock(client().mutex);
  if (!client().connect_to.empty()) {
    append(connect_to, client().connect_to);
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connect_to.get());
  }
  if (!client().ca_bundle.empty()) {
    // With the copy flag curl takes its own copy of the bytes, so the bundle may be replaced once
    // the lock is gone.
    curl_blob blob{client().ca_bundle.data(), client().ca_bundle.size(), CURL_BLOB_COPY};
    curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
  }
}

std::string request_url(const Handle& request) {
  bool secure = (request.flags & INTERNET_FLAG_SECURE) != 0;
  return std::string(secure ? "https://" : "http://") + request.host +
         (request.port ? ":" + std::to_string(request.port) : "") + request.object;
}

void set_redirects(CURL* curl, uint32_t flags) {
  // curl follows no redirects unless told to, so leaving here is enough to hand the redirect reply
  // itself to the caller.
  if ((flags & INTERNET_FLAG_NO_AUTO_REDIRECT) != 0) return;
  bool secure = (flags & INTERNET_FLAG_SECURE) != 0;
  bool to_https = (flags & INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS) != 0;
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 30L);
  // A secure request may be redirected to https alone, and a plain one to http alone unless the
  // flag also admits https. A redirect to a protocol outside the list fails the transfer.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                   secure ? "https" : (to_https ? "http,https" : "http"));
}

// Everything of the exchange but its header lines, body and test route.
void set_exchange(CURL* curl, const Handle& request) {
  bool secure = (request.flags & INTERNET_FLAG_SECURE) != 0;
  curl_easy_setopt(curl, CURLOPT_URL, request_url(request).c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, request.http_version);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.c_str());
  // An empty proxy text keeps the environment's proxy settings out.
  const std::optional<std::string>& proxy = secure ? request.proxy.https : request.proxy.http;
  curl_easy_setopt(curl, CURLOPT_PROXY, proxy ? proxy->c_str() : "");
  if (proxy) curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
  if ((request.flags & INTERNET_FLAG_NO_COOKIES) == 0) {
    curl_easy_setopt(curl, CURLOPT_SHARE, process_share());
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  }
  set_redirects(curl, request.flags);
  // Large reads, as the curl tool makes them: a long body then costs few calls.
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 512L * 1024);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, check_stop);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

void set_post_body(CURL* curl, const void* body, uint32_t length) {
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // The size must be set before the body is copied: curl copies that many bytes, whereas without
  // it the body would end at its first zero byte. A null body counts as length 0.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? length : 0));
  // A copy: curl may still be sending the body when the reply's body has begun.
  curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body ? body : "");
}

}  // namespace

HINTERNET InternetOpenA(const char* agent, uint32_t access_type, const char* proxy,
                        const char* proxy_bypass, uint32_t flags) {
  auto root = std::make_unique<Handle>(Kind::root, Options{});
  root->agent = text(agent);
  // A bypass list or any flag is refused outright, so a caller does not get a handle that silently
  // ignores them.
  if (!text(proxy_bypass).empty() || flags != 0) return nullptr;
  if (access_type == INTERNET_OPEN_TYPE_PROXY) {
    std::optional<ProxyRoads> roads = read_proxy_list(text(proxy));
    if (!roads) return nullptr;
    root->proxy = *roads;
  } else if (access_type != INTERNET_OPEN_TYPE_DIRECT) {
    return nullptr;
  }
  return keep(std::move(root));
}

HINTERNET InternetConnectA(HINTERNET internet, const char* server, INTERNET_PORT port,
                           const char* user, const char* password, uint32_t service, uint32_t,
                           uintptr_t) {
  Handle* root = open_handle(internet, Kind::root);
  // Credentials are not supported, so a nonempty user or password fails the call. The root is
  // tested first because its options are copied below.
  if (!root || service != INTERNET_SERVICE_HTTP || !text(user).empty() || !text(password).empty()) {
    return nullptr;
  }
  auto connection = std::make_unique<Handle>(Kind::connection, *root);
  connection->host = text(server);
  connection->port = port;
  return keep(std::move(connection));
}

HINTERNET HttpOpenRequestA(HINTERNET connect, const char* verb, const char* object,
                           const char* version, const char* referrer, const char** accept_types,
                           uint32_t flags, uintptr_t) {
  Handle* connection = open_handle(connect, Kind::connection);
  // A null or empty verb means GET. The comparison below is exact, so "get" is refused.
  std::string method = text(verb).empty() ? "GET" : text(verb);
  std::string http = text(version);
  if (!connection || (method != "GET" && method != "POST") || !text(referrer).empty() ||
      accept_types != nullptr || (!http.empty() && http != "HTTP/1.1" && http != "HTTP/1.0")) {
    return nullptr;
  }
  auto request = std::make_unique<Handle>(Kind::request, *connection);
  request->verb = method;
  request->object = text(object);
  // "a?b=1" becomes "/a?b=1", and an empty object becomes "/".
  if (!request->object.starts_with("/")) request->object.insert(0, "/");
  request->http_version = http == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1;
  request->flags = flags;
  return keep(std::move(request));
}

bool HttpSendRequestA(HINTERNET handle, const char* headers, uint32_t headers_length,
                      const void* optional, uint32_t optional_length) {
  Handle* request = open_handle(handle, Kind::request);
  if (!request) return false;
  // An earlier exchange is dropped before anything can fail, so after a failed resend
  // InternetReadFile and HttpQueryInfoA return false instead of serving the old reply.
  request->transfer.reset();
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  // Holds the lists curl points into. Growing the vector moves the owning pointers but not the
  // lists, so the header pointer handed to curl stays valid after the second push.
  std::vector<HeaderList> lists;
  set_exchange(curl, *request);
  bool post = request->verb == "POST";
  if (post) set_post_body(curl, optional, optional_length);
  // A length of 0xFFFFFFFF means the headers end at their zero byte; any other length is taken as
  // given.
  std::string header_text =
      headers ? std::string(headers,
                            headers_length == 0xFFFFFFFF ? std::strlen(headers) : headers_length)
              : "";
  lists.push_back(header_list(header_text, post));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lists.back().get());
  // Pushed empty and filled in place by route, so that the list is already owned by the vector.
  lists.push_back(HeaderList(nullptr, curl_slist_free_all));
  route(curl, lists.back());
  auto transfer = std::make_unique<Transfer>(curl, std::move(lists));
  // The body stays on the wire until it is read. A transfer that breaks off after the status
  // line keeps what it received, as a read that fails partway would.
  if (transfer->receive_head() == 0) return false;
  request->transfer = std::move(transfer);
  return true;
}

bool InternetReadFile(HINTERNET file, void* buffer, uint32_t to_read, uint32_t* read) {
  Handle* request = open_handle(file, Kind::request);
  // Cleared before the checks, so a failed call also reports zero bytes when a counter was given.
  if (read) *read = 0;
  if (!request || !read || !request->transfer) return false;
  *read = static_cast<uint32_t>(request->transfer->read(static_cast<char*>(buffer), to_read));
  // True is returned whatever number of bytes came, so the caller must look at the count.
  return true;
}

bool HttpQueryInfoA(HINTERNET handle, uint32_t info_level, void* buffer, uint32_t* buffer_length,
                    uint32_t*) {
  Handle* request = open_handle(handle, Kind::request);
  if (!request || !buffer_length || info_level != HTTP_QUERY_RAW_HEADERS_CRLF ||
      !request->transfer) {
    return false;
  }
  const std::string& block = request->transfer->header_block();
  // The buffer must also hold the closing zero. For a block of 100 bytes, a buffer of 100 fails
  // and reports 101 as the size needed, while one of 101 succeeds and reports 100, the zero left
  // out.
  if (block.size() + 1 > *buffer_length) {
    *buffer_length = static_cast<uint32_t>(block.size() + 1);
    return false;
  }
  std::memcpy(buffer, block.c_str(), block.size() + 1);
  *buffer_length = static_cast<uint32_t>(block.size());
  return true;
}

bool InternetCloseHandle(HINTERNET handle) {
  {
    // The erase decides who deletes: of two closes of one handle only the first finds it. The lock
    // ends before the delete, so tearing down a transfer does not hold up other calls.
    std::lock_guard lock(client().mutex);
    if (client().handles.erase(handle) == 0) return false;
  }
  delete static_cast<Handle*>(handle);
  return true;
}

bool InternetSetCookieA(const char* url, const char* name, const char* data) {
  std::optional<std::string> line =
      cookie_line(text(url), text(name), text(data), std::time(nullptr));
  if (!line) return false;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return false;
  curl_easy_setopt(curl.get(), CURLOPT_SHARE, process_share());
  return curl_easy_setopt(curl.get(), CURLOPT_COOKIELIST, line->c_str()) == CURLE_OK;
}

void set_test_route(const std::string& connect_to, const std::string& extra_ca_file) {
  // Built before the lock is taken, so that file reads do not block other calls. It stays empty
  // without an extra file, which leaves curl's own trust store in use.
  std::string bundle;
  if (!extra_ca_file.empty()) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    char* system_file = nullptr;
    if (curl) curl_easy_getinfo(curl.get(), CURLINFO_CAINFO, &system_file);
    // The line break keeps the last line of the system's certificates from running into the first
    // of the extra ones.
    if (system_file) bundle = read_file(system_file) + "\n";
    bundle += read_file(extra_ca_file);
  }
  std::lock_guard lock(client().mutex);
  // Both values change under one lock, so route cannot pair a new route with an old bundle. Two
  // empty arguments restore ordinary behaviour.
  client().connect_to = connect_to;
  client().ca_bundle = bundle;
}

}  // namespace platform::wininet
