// The worker of a fetch: one HTTP exchange through the Internet API, from record to record.
#include "net/fetch_worker.h"

#include <algorithm>
#include <memory>
#include <new>

#include "net/fetch.h"
#include "net/fetch_record.h"
#include "platform/corelib/text_ops.h"
#include "platform/wininet/wininet.h"
#include "text/text_helpers.h"

namespace monitor {
namespace corelib = platform::corelib;
namespace wininet = platform::wininet;

namespace {

const Text kDefaultAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR "
    "3.0.04506.648; .NET CLR 3.5.21022)";
const Text kAcceptLine =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*\r\n";
// The size of the one read buffer and the most bytes asked for in a single read.
constexpr int32_t kReadPiece = 2048;
// The service's replies are a few kilobytes. A body longer than this ends where a transfer that
// broke off there would, so that a reply without end cannot take all the memory.
constexpr std::size_t kMostBody = 64 << 20;
constexpr int32_t kHeaderBuffer = 2048;
const Text kSetCookie = "Set-Cookie: ";

// Positions from corelib::find count from 1 and -1 means not found, so a probe at the very start
// gives 1 and still counts as contained.
bool contains(const Text& text, const Text& probe) {
  return corelib::find(text, probe, 1, true) != -1;
}

// A line break in the cookie text would let it add header lines or a request of its own.
bool has_line_break(const Text& text) { return text.find_first_of("\r\n") != Text::npos; }

// Moves the record out of the worker, so this has to be the last use of it. The fetch takes the
// buffer's content only after the worker has ended.
void write_back(RecordBuffer& buffer, FetchRecord& record) { buffer.content = std::move(record); }

// These three fields still hold the request's URL, method and cookies. Left uncleared, fetch_url
// would hand the URL back as the reply body. The record keeps its seven fields, so fetch_url
// treats it as a complete, empty reply.
void write_failure(RecordBuffer& buffer, FetchRecord& record) {
  record[kUrlOrBody].clear();
  record[kMethodOrCookies].clear();
  record[kCookiesOrHeaderBlock].clear();
  write_back(buffer, record);
}

// Takes the agent from the caller's own header lines: "User-Agent: Foo\r\n" gives "Foo", the space
// being trimmed. The line itself stays in the headers.
Text agent_text(const Text& headers) {
  if (!contains(headers, "User-Agent:")) return kDefaultAgent;
  Text left = "User-Agent:", right = "\r\n";
  return corelib::trim(text_between(headers, left, right));
}

// An https request carries the secure flag alone; cookies and follow shape the flags of an http
// request only.
uint32_t request_flags(bool https, const Text& cookies, bool follow) {
  if (https) return wininet::INTERNET_FLAG_SECURE;
  uint32_t flags = wininet::INTERNET_FLAG_RELOAD | wininet::INTERNET_FLAG_NEED_FILE |
                   wininet::INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  // With cookies from the caller, WinINet adds none of its own stored ones, so the Cookie line
  // built in send is the only one.
  if (!corelib::trim(cookies).empty()) flags |= wininet::INTERNET_FLAG_NO_COOKIES;
  if (!follow) flags |= wininet::INTERNET_FLAG_NO_AUTO_REDIRECT;
  return flags;
}

// Each default goes in only when the caller's lines do not mention that name. "Accept" is also
// found inside "Accept-Language", so a caller who gives just the latter gets no default Accept
// line.
void add_default_lines(Text& headers, const Text& url) {
  if (!contains(headers, "Accept")) headers += kAcceptLine;
  // RefererNo is the caller's marker for sending no default Referer; it is cut out here and never
  // sent as a header. It must be tested before "Referer", which it contains.
  if (contains(headers, "RefererNo")) {
    headers = corelib::replace_every(headers, "RefererNo", "", 1, 1, true);
  } else if (!contains(headers, "Referer")) {
    headers += "Referer: " + url + "\r\n";
  }
  if (!contains(headers, "Accept-Language")) headers += "Accept-Language: zh-cn\r\n";
}

// The blank line closes the header text, so this must be the last addition: a line appended after
// it would fall outside the headers.
void add_cookie_line(Text& headers, const Text& cookies) {
  if (!cookies.empty()) headers += "Cookie: " + cookies + "\r\n\r\n";
}

// A GET ignores the body. Otherwise the content lines must be added before the cookie line, which
// ends the headers. An empty body goes out as a null pointer with length 0 and gets no content
// lines.
void send(wininet::HINTERNET request, const Text& method, Text& headers, const ByteString& body,
          const Text& cookies) {
  if (method == "GET") {
    add_cookie_line(headers, cookies);
    wininet::HttpSendRequestA(request, headers.c_str(), static_cast<uint32_t>(headers.size()),
                              nullptr, 0);
    return;
  }
  if (!body.empty()) {
    if (!contains(headers, "Content-Type")) {
      headers += "Content-Type: application/x-www-form-urlencoded\r\n";
    }
    if (!contains(headers, "Content-Length")) {
      headers += "Content-Length: " + corelib::to_text(static_cast<int64_t>(body.size())) + "\r\n";
    }
  }
  add_cookie_line(headers, cookies);
  wininet::HttpSendRequestA(request, headers.c_str(), static_cast<uint32_t>(headers.size()),
                            body.empty() ? nullptr : body.data(),
                            static_cast<uint32_t>(body.size()));
}

// Closed when the worker leaves it, on every road, a failed allocation's among them.
using InternetHandle = std::unique_ptr<void, decltype(&wininet::InternetCloseHandle)>;

// A null handle stays null in the owner, so callers can test it, and the deleter is not run for
// it.
InternetHandle owned(wininet::HINTERNET handle) { return {handle, wininet::InternetCloseHandle}; }

// One piece buffer serves every read: only the bytes a read gives are appended.
ByteString read_body(wininet::HINTERNET request) {
  ByteString body;
  ByteString piece = corelib::zero_bytes(kReadPiece);
  while (body.size() < kMostBody) {
    uint32_t read = 0;
    // Near the limit the request shrinks to what is left: with 1,000 bytes to go it asks for 1,000
    // rather than 2,048, so the body never exceeds kMostBody.
    auto wanted = static_cast<uint32_t>(std::min<std::size_t>(kReadPiece, kMostBody - body.size()));
    // The call's result is not tested; `read` starts at 0 each time, so a failure that gives no
    // bytes ends the loop just as the end of the body does.
    wininet::InternetReadFile(request, piece.data(), wanted, &read);
    if (read == 0) break;
    body.append(piece, 0, read);
  }
  return body;
}

Text header_block(wininet::HINTERNET request) {
  Text buffer = corelib::spaces(kHeaderBuffer);
  // Passed in as the room in the buffer; the API overwrites it with a length.
  uint32_t length = kHeaderBuffer;
  wininet::HttpQueryInfoA(request, wininet::HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &length,
                          nullptr);
  return corelib::bytes_as_text(buffer);
}

// Stores every cookie the response sets and gives the collection of their name=value pieces.
Text store_cookies(const Text& block, const Text& host) {
  Text collection;
  if (!contains(block, kSetCookie)) return collection;
  std::size_t at = 0;
  while (at < block.size()) {
    std::size_t end = block.find("\r\n", at);
    // The last line may lack a line break. Then `end` is the block's size and `at` passes it,
    // which ends the loop: in "AB\r\nC" `at` goes 0, 4, 7.
    if (end == Text::npos) end = block.size();
    Text line = block.substr(at, end - at);
    at = end + 2;
    if (!contains(line, kSetCookie)) continue;
    // "Set-Cookie: id=7; path=/" leaves "id=7; path=/". The collection gains "id=7;", while the
    // cookie store gets the name "id" and the data "7; path=/", attributes included.
    Text cookie = corelib::drop_first_bytes(line, corelib::length(kSetCookie));
    collection += text_before(cookie, ";") + ";";
    int32_t equals = corelib::find(cookie, "=");
    // `equals` counts from 1: in "id=7" it is 3, so the name is the first 2 bytes and the data is
    // what follows the first 3. Without "=" both are empty.
    Text name = equals == -1 ? Text() : corelib::first_bytes(cookie, equals - 1);
    Text data = equals == -1 ? Text() : corelib::drop_first_bytes(cookie, equals);
    wininet::InternetSetCookieA(("http://" + host).c_str(), name.c_str(), data.c_str());
  }
  return collection;
}

}  // namespace

// Takes the request out of the buffer, runs the exchange and puts the reply in its place. The
// shared pointer keeps the buffer alive even if the fetch times out and releases its number
// meanwhile; if it is already released, nothing is sent.
void fetch_worker(uint32_t buffer_id) {
  std::shared_ptr<RecordBuffer> buffer = record_buffer(buffer_id);
  if (!buffer) return;
  // The move leaves the buffer's content empty until write_back, which is how fetch_url recognises
  // a worker that ended early.
  FetchRecord record = std::move(buffer->content);
  record.resize(kFetchFields);

  const Text url = corelib::bytes_as_text(record[kUrlOrBody]);
  const Text method = corelib::bytes_as_text(record[kMethodOrCookies]);
  Text headers = corelib::bytes_as_text(record[kHeaders]);
  // A reference, not a copy: it is valid only while `record` keeps this field, so the send must
  // come before write_back.
  const ByteString& body = record[kBody];
  const Text cookies = corelib::bytes_as_text(record[kCookiesOrHeaderBlock]);
  const bool follow = corelib::bytes_as_text(record[kFollowRedirects]) == corelib::flag_text(true);
  const bool https = corelib::find(corelib::to_lower(url), "https://") != -1;
  const Text host = url_host(url);
  const Text path = url_path(url);
  const Text agent = agent_text(headers);

  // The three handles depend on one another; declared in this order, they close in reverse on an
  // early return: request, connection, root.
  InternetHandle root = owned(
      record[kProxy].empty()
          ? wininet::InternetOpenA(agent.c_str(), wininet::INTERNET_OPEN_TYPE_DIRECT, "", "", 0)
          : wininet::InternetOpenA(agent.c_str(), wininet::INTERNET_OPEN_TYPE_PROXY,
                                   ("http=" + corelib::bytes_as_text(record[kProxy])).c_str(), "",
                                   0));
  if (!root) return write_failure(*buffer, record);
  int32_t port = https ? 443 : url_port(url);
  InternetHandle connection = owned(
      wininet::InternetConnectA(root.get(), host.c_str(), static_cast<wininet::INTERNET_PORT>(port),
                                "", "", wininet::INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return write_failure(*buffer, record);
  InternetHandle request = owned(
      has_line_break(cookies)
          ? nullptr
          : wininet::HttpOpenRequestA(connection.get(), method.c_str(), path.c_str(), "HTTP/1.1",
                                      "", nullptr, request_flags(https, cookies, follow), 0));
  if (!request) return write_failure(*buffer, record);

  // Must precede send, which may close the header text with a blank line.
  add_default_lines(headers, url);
  send(request.get(), method, headers, body, cookies);
  ByteString reply = read_body(request.get());
  // The headers are queried through the request handle, so this has to happen before the resets
  // below.
  Text block = header_block(request.get());
  request.reset();
  connection.reset();
  root.reset();

  // Reads `block`, so it must run before `block` is moved into the record.
  record[kMethodOrCookies] = store_cookies(block, host);
  record[kUrlOrBody] = std::move(reply);
  record[kCookiesOrHeaderBlock] = std::move(block);
  write_back(*buffer, record);
}

// An allocation that fails on the worker ends it without writing the record back, a failed
// fetch that gives the empty body; the process goes on.
uint32_t fetch_thread_entry(void* parameter) {
  try {
    // The pointer is no address but the buffer number that start_thread widened into one.
    fetch_worker(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(parameter)));
  } catch (const std::bad_alloc&) {
  }
  return 0;
}

}  // namespace monitor
