# A throw-away certificate authority and a server certificate for 127.0.0.1, localhost and the
# API host, made at build time for the loopback HTTPS servers of the tests and the sample service,
# and a self-signed certificate for the same names, which nothing trusts.
find_program(OPENSSL_PROGRAM openssl REQUIRED)
set(TEST_CERT_DIR ${CMAKE_BINARY_DIR}/certs)
set(TEST_CERT_FILES ${TEST_CERT_DIR}/ca.pem ${TEST_CERT_DIR}/server.pem ${TEST_CERT_DIR}/server-key.pem
  ${TEST_CERT_DIR}/self-signed.pem ${TEST_CERT_DIR}/self-signed-key.pem)
add_custom_command(
  OUTPUT ${TEST_CERT_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TEST_CERT_DIR}
  COMMAND ${CMAKE_COMMAND} -DOPENSSL=${OPENSSL_PROGRAM} -DDIR=${TEST_CERT_DIR}
          -DHOST=${MARKET_API_HOST} -P ${CMAKE_SOURCE_DIR}/cmake/make_certificates.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/make_certificates.cmake
  COMMENT "Making the test certificates")
add_custom_target(test_certificates DEPENDS ${TEST_CERT_FILES})
