// One X509_STORE of the system's certificates for the whole process, shared by the TLS contexts
// of every connection; it is read-only once built, so no lock guards its use.
#include "platform/wininet/trust_store.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

#include "platform/threads/threads.h"
#include "platform/wininet/wininet.h"

namespace platform::wininet {
namespace {

// Verification as curl sets it up for a store of its own.
X509_STORE* empty_store() {
  X509_STORE* store = X509_STORE_new();
  if (store) X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
  return store;
}

// curl's own CA file. Its CA folder is left out: on Debian it holds the same certificates, one
// file each, written from the same source by update-ca-certificates.
std::string system_ca_file() {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  char* file = nullptr;
  if (curl) curl_easy_getinfo(curl.get(), CURLINFO_CAINFO, &file);
  return file ? file : "";
}

// Parsing the 144 certificates of the system's file takes 42 ms of CPU (ten handshakes' worth),
// which curl paid again on every new connection. An empty store, when the file cannot be read,
// refuses every server.
X509_STORE* system_store() {
  static std::once_flag read;
  static X509_STORE* store = nullptr;
  std::call_once(read, [] {
    store = empty_store();
    std::string file = system_ca_file();
    if (store && !file.empty()) X509_STORE_load_file(store, file.c_str());
  });
  return store;
}

// The test route's extra CA and the store made from it (a copy of the system's, 0.4 ms) by the
// first connection or read that needs it. Never destroyed: an abandoned transfer may still take
// the store at exit.
struct ExtraTrust {
  std::mutex mutex;  // guards what follows
  std::string ca_file;
  X509_STORE* store = nullptr;
};

ExtraTrust& extra_trust() {
  static ExtraTrust* made = new ExtraTrust;
  return *made;
}

// The system's certificates and those of the PEM file, in a store of their own.
X509_STORE* store_with(X509_STORE* system, const std::string& ca_file) {
  X509_STORE* store = empty_store();
  if (!store) return nullptr;
  STACK_OF(X509)* certificates = X509_STORE_get1_all_certs(system);
  for (int i = 0; certificates && i < sk_X509_num(certificates); ++i) {
    X509_STORE_add_cert(store, sk_X509_value(certificates, i));
  }
  sk_X509_pop_free(certificates, X509_free);
  X509_STORE_load_file(store, ca_file.c_str());
  return store;
}

// The store for a new connection, with a reference of its own for the caller.
X509_STORE* connection_store() {
  X509_STORE* store = system_store();
  ExtraTrust& extra = extra_trust();
  std::lock_guard lock(extra.mutex);
  if (!extra.ca_file.empty()) {
    if (!extra.store) extra.store = store_with(store, extra.ca_file);
    store = extra.store;
  }
  if (store) X509_STORE_up_ref(store);
  return store;
}

// Readies the store that the next connection takes: the system's, and the test route's beside it.
uint32_t prepare_store(void*) {
  X509_STORE_free(connection_store());
  return 0;
}

// The context keeps its own reference, so a store replaced later lives on as long as it does.
CURLcode use_trust_store(CURL*, void* context, void*) {
  X509_STORE* store = connection_store();
  if (!store) return CURLE_SSL_CACERT_BADFILE;
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), store);
  X509_STORE_free(store);
  return CURLE_OK;
}

}  // namespace

void start_reading_trust_store() {
  threads::HANDLE reader = threads::CreateThread(nullptr, 0, prepare_store, nullptr, 0, nullptr);
  if (reader) threads::CloseHandle(reader);
}

void verify_with_trust_store(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, use_trust_store);
}

void set_extra_ca_file(const std::string& path) {
  ExtraTrust& extra = extra_trust();
  std::lock_guard lock(extra.mutex);
  extra.ca_file = path;
  X509_STORE_free(extra.store);
  extra.store = nullptr;
}

}  // namespace platform::wininet
