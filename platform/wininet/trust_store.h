// The trust store of the process: the system's certificates, read once and handed to every new
// TLS connection, with the test route's CA beside them while one is set.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform::wininet {

// Has every TLS connection of the transfer verify against the process's trust store; curl then
// reads no CA file or folder of its own.
void verify_with_trust_store(CURL* curl);

// The certificates of the PEM file at `path` are trusted beside the system's by the connections
// opened from now on; an empty path takes them away.
void set_extra_ca_file(const std::string& path);

}  // namespace platform::wininet
