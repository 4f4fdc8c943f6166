# Writes ca.pem, server.pem and server-key.pem, and a self-signed certificate for the same names
# (self-signed.pem, self-signed-key.pem), into DIR with the openssl program OPENSSL.
function(run)
  execute_process(COMMAND ${ARGV} WORKING_DIRECTORY ${DIR} RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "openssl failed: ${error}")
  endif()
endfunction()

file(WRITE ${DIR}/server.ext
  "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
  "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost,DNS:${HOST}\n")
run(${OPENSSL} req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Market monitor test CA"
    -keyout ca-key.pem -out ca.pem)
run(${OPENSSL} req -newkey rsa:2048 -nodes -subj "/CN=localhost"
    -keyout server-key.pem -out server.csr)
run(${OPENSSL} x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -days 3650
    -extfile server.ext -out server.pem)
run(${OPENSSL} req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=localhost"
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost,DNS:${HOST}"
    -keyout self-signed-key.pem -out self-signed.pem)
