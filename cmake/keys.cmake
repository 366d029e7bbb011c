# The RSA key pair that enciphers stored passwords is made per build folder with the openssl
# tool, never committed, and compiled in as the resources ":/sec/public.key" and ":/sec/private.key".
#
# MOLVO_KEY_PASSPHRASE is the private key's pass phrase as 12 characters of base64 (9 bytes).
# Empty (the default) makes the build pick a random one the first time it makes the keys.
# A pair once made stays as long as the build folder, so values stored by a build stay readable;
# changing the pass phrase makes a new pair.

set(MOLVO_KEY_PASSPHRASE "" CACHE STRING "Pass phrase of the stored-value key, 12 base64 characters (empty: random)")
mark_as_advanced(MOLVO_KEY_PASSPHRASE)

find_program(MOLVO_OPENSSL_TOOL openssl REQUIRED)

# molvo_stored_value_keys(<out_var>): the generated resource source to add to a library.
function(molvo_stored_value_keys out_var)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/storedkeys)
  file(MAKE_DIRECTORY ${dir})
  if(MOLVO_KEY_PASSPHRASE AND NOT MOLVO_KEY_PASSPHRASE MATCHES "^[A-Za-z0-9+/]+$")
    message(FATAL_ERROR "MOLVO_KEY_PASSPHRASE must be base64 text without padding (12 characters)")
  endif()
  if(MOLVO_KEY_PASSPHRASE)
    string(LENGTH "${MOLVO_KEY_PASSPHRASE}" len)
    if(NOT len EQUAL 12)
      message(FATAL_ERROR "MOLVO_KEY_PASSPHRASE must be 12 base64 characters")
    endif()
  endif()
  # Rewritten only when the setting changes, so the keys are remade only then.
  file(CONFIGURE OUTPUT ${dir}/passphrase.setting CONTENT "${MOLVO_KEY_PASSPHRASE}\n")
  file(WRITE ${dir}/keys.qrc.in
    "<RCC>\n  <qresource prefix=\"/sec\">\n"
    "    <file alias=\"public.key\">${dir}/public.key</file>\n"
    "    <file alias=\"private.key\">${dir}/private.key</file>\n"
    "  </qresource>\n</RCC>\n")
  configure_file(${dir}/keys.qrc.in ${dir}/keys.qrc COPYONLY)
  add_custom_command(
    OUTPUT ${dir}/public.key ${dir}/private.key ${dir}/storedkeyphrase.h
    COMMAND ${CMAKE_COMMAND} -DOPENSSL=${MOLVO_OPENSSL_TOOL} -DDIR=${dir}
            -P ${PROJECT_SOURCE_DIR}/cmake/genkeys.cmake
    DEPENDS ${dir}/passphrase.setting ${PROJECT_SOURCE_DIR}/cmake/genkeys.cmake
    COMMENT "Making the stored-value key pair"
    VERBATIM)
  add_custom_command(
    OUTPUT ${dir}/qrc_storedkeys.cpp
    COMMAND Qt5::rcc --name storedkeys -o ${dir}/qrc_storedkeys.cpp ${dir}/keys.qrc
    DEPENDS ${dir}/keys.qrc ${dir}/public.key ${dir}/private.key
    VERBATIM)
  set_source_files_properties(${dir}/qrc_storedkeys.cpp ${dir}/storedkeyphrase.h
    PROPERTIES GENERATED TRUE SKIP_AUTOGEN TRUE)
  set(${out_var} ${dir}/qrc_storedkeys.cpp ${dir}/storedkeyphrase.h PARENT_SCOPE)
endfunction()
