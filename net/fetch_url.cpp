// fetch_url: hands the request to a worker thread and waits for it while window events go on.
#include "net/fetch.h"
#include "net/fetch_limit.h"
#include "net/fetch_record.h"
#include "net/fetch_thread.h"
#include "net/fetch_worker.h"
#include "platform/corelib/system_ops.h"
#include "platform/corelib/text_ops.h"
#include "platform/threads/threads.h"
#include "text/charset.h"

namespace monitor {
namespace corelib = platform::corelib;
namespace threads = platform::threads;

namespace {

ByteString time_out_message() {
  return "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的＂超时返回＂的值设置长一些。"_gbk;
}

FetchRecord request_record(const Text& url, const FetchSettings& settings) {
  FetchRecord record(kFetchFields);
  record[kUrlOrBody] = url;
  record[kMethodOrCookies] = settings.method == 1 ? "POST" : "GET";
  record[kProxy] = settings.proxy;
  record[kHeaders] = settings.extra_headers;
  record[kBody] = settings.body;
  record[kCookiesOrHeaderBlock] = settings.cookies;
  record[kFollowRedirects] = corelib::flag_text(settings.follow_redirects.value_or(true));
  return record;
}

// Sleeps until the worker ends or window events arrive, at most `limit` milliseconds each pass,
// and processes the events; gives WAIT_TIMEOUT once the limit has passed since `start` or the
// program is ending.
uint32_t wait_for_worker(threads::HANDLE worker, int32_t start, int32_t limit) {
  for (;;) {
    uint32_t outcome = threads::MsgWaitForMultipleObjects(
        1, &worker, false, static_cast<uint32_t>(limit), threads::QS_ALLEVENTS);
    if (limit_passed(start, corelib::tick_count(), limit)) outcome = threads::WAIT_TIMEOUT;
    corelib::process_pending_events();
    // Once the main window is closed the program is ending, and the fetch waits no longer, so
    // that nested refreshes unwind at once. A handler run just now may have closed it.
    if (threads::program_ending()) outcome = threads::WAIT_TIMEOUT;
    if (outcome == threads::WAIT_OBJECT_0 || outcome == threads::WAIT_TIMEOUT) return outcome;
  }
}

ByteString decoded(ByteString body, int32_t decoding) {
  if (decoding == 1) return utf8_to_gbk(corelib::bytes_as_text(body));
  if (decoding == 2) return big5_to_simplified_gbk(corelib::bytes_as_text(body));
  return body;
}

}  // namespace

ByteString fetch_url(Text& url, const FetchSettings& settings) {
  if (corelib::trim(url).empty()) return {};
  if (!url.starts_with("http://") && !url.starts_with("https://")) url = "http://" + url;
  // Nothing is sent once the window is closed; the fetch ends as at its time-out.
  if (threads::program_ending()) return time_out_message();

  uint32_t buffer_id = open_record_buffer();
  record_buffer(buffer_id)->content = request_record(url, settings);
  threads::HANDLE worker = start_thread(fetch_thread_entry, buffer_id);
  int32_t start = corelib::tick_count();
  int32_t limit = fetch_limit_ms(settings.超时返回);
  uint32_t outcome = wait_for_worker(worker, start, limit);
  kill_thread(worker);
  threads::CloseHandle(worker);

  if (outcome == threads::WAIT_TIMEOUT) {
    release_record_buffer(buffer_id);
    return time_out_message();
  }
  FetchRecord reply = std::move(record_buffer(buffer_id)->content);
  release_record_buffer(buffer_id);
  // A worker that ended without writing the record back leaves it with other than seven fields.
  if (reply.size() != kFetchFields) return reply.empty() ? ByteString() : reply.front();
  if (settings.response_headers) {
    *settings.response_headers = corelib::bytes_as_text(reply[kCookiesOrHeaderBlock]);
  }
  if (settings.returned_cookies) {
    *settings.returned_cookies = corelib::bytes_as_text(reply[kMethodOrCookies]);
  }
  return decoded(std::move(reply[kUrlOrBody]), settings.decoding);
}

}  // namespace monitor
