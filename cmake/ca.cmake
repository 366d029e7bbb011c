# The compiled-in CA bundle "root_bundle" and the local service emulator's certificates.
#
# Both are produced at build time: the bundle from the machine's current CA list, so it follows
# the installed ca-certificates package, and the emulator's certificates with the openssl tool.
# A development build (MOLVO_DEV_BUILD) adds the emulator's test CA to the bundle; a release
# build trusts the public CAs only. Nothing here is committed, and nothing at run time adds trust.

set(MOLVO_SYSTEM_CA_FILE "/etc/ssl/certs/ca-certificates.crt" CACHE FILEPATH
    "PEM list of the public CAs the client trusts")
find_program(MOLVO_OPENSSL_TOOL openssl REQUIRED)

set(MOLVO_TESTCA_DIR ${PROJECT_BINARY_DIR}/testca)
set(MOLVO_TESTCA_FILES
  ${MOLVO_TESTCA_DIR}/ca.pem ${MOLVO_TESTCA_DIR}/ca.key
  ${MOLVO_TESTCA_DIR}/server.pem ${MOLVO_TESTCA_DIR}/server.key
  ${MOLVO_TESTCA_DIR}/expired.pem ${MOLVO_TESTCA_DIR}/expired.key
  ${MOLVO_TESTCA_DIR}/untrusted-ca.pem
  ${MOLVO_TESTCA_DIR}/untrusted.pem ${MOLVO_TESTCA_DIR}/untrusted.key
  ${MOLVO_TESTCA_DIR}/intermediate.pem)
add_custom_command(
  OUTPUT ${MOLVO_TESTCA_FILES}
  COMMAND ${CMAKE_COMMAND} -E env OPENSSL=${MOLVO_OPENSSL_TOOL}
          bash ${PROJECT_SOURCE_DIR}/cmake/gencerts.sh ${MOLVO_TESTCA_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/gencerts.sh
  COMMENT "Generating the emulator's test certificates"
  VERBATIM)
# The emulator's server certificate with the proxy-only name as well, signed by the same CA.
set(MOLVO_TESTCA_ALIAS_FILES ${MOLVO_TESTCA_DIR}/alias.pem ${MOLVO_TESTCA_DIR}/alias.key)
add_custom_command(
  OUTPUT ${MOLVO_TESTCA_ALIAS_FILES}
  COMMAND ${CMAKE_COMMAND} -E env OPENSSL=${MOLVO_OPENSSL_TOOL}
          bash ${PROJECT_SOURCE_DIR}/cmake/genaliascert.sh ${MOLVO_TESTCA_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/genaliascert.sh ${MOLVO_TESTCA_DIR}/ca.pem ${MOLVO_TESTCA_DIR}/ca.key
  COMMENT "Generating the emulator's certificate for its proxy-only name"
  VERBATIM)
list(APPEND MOLVO_TESTCA_FILES ${MOLVO_TESTCA_ALIAS_FILES})
# The one target that makes the certificates. Generators other than Ninja (Makefiles) know a
# custom command's output only in the folder that defines it: every target that reads these
# files from elsewhere, or that shares them with another target here, depends on this target,
# so the files are made once, before any of them.
add_custom_target(molvo_testca DEPENDS ${MOLVO_TESTCA_FILES})

# molvo_compile_resource(<qrc> <name> <files the qrc lists...>)
# Runs rcc itself, since the listed files exist only once their generating commands have run.
# Writes qrc_<name>.cpp next to the .qrc; Q_INIT_RESOURCE(<name>) registers it.
function(molvo_compile_resource qrc name)
  get_filename_component(dir ${qrc} DIRECTORY)
  add_custom_command(
    OUTPUT ${dir}/qrc_${name}.cpp
    COMMAND Qt5::rcc --name ${name} --output ${dir}/qrc_${name}.cpp ${qrc}
    DEPENDS ${qrc} ${ARGN}
    VERBATIM)
  set_source_files_properties(${dir}/qrc_${name}.cpp PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
endfunction()

# root_bundle: the public list, plus the test CA in a development build.
set(MOLVO_BUNDLE_DIR ${PROJECT_BINARY_DIR}/rootbundle)
set(bundle_parts ${MOLVO_SYSTEM_CA_FILE})
if(MOLVO_DEV_BUILD)
  list(APPEND bundle_parts ${MOLVO_TESTCA_DIR}/ca.pem)
endif()
add_custom_command(
  OUTPUT ${MOLVO_BUNDLE_DIR}/root_bundle
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MOLVO_BUNDLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E cat ${bundle_parts} > ${MOLVO_BUNDLE_DIR}/root_bundle
  DEPENDS ${bundle_parts}
  COMMENT "Assembling the compiled-in CA bundle")
configure_file(${PROJECT_SOURCE_DIR}/resources/root_bundle.qrc.in ${MOLVO_BUNDLE_DIR}/root_bundle.qrc @ONLY)
molvo_compile_resource(${MOLVO_BUNDLE_DIR}/root_bundle.qrc root_bundle ${MOLVO_BUNDLE_DIR}/root_bundle)
# Linked into molvo_common; TLSConfig::compiledBundle() pulls the resource in by name.
add_library(molvo_rootbundle STATIC ${MOLVO_BUNDLE_DIR}/qrc_root_bundle.cpp)
target_link_libraries(molvo_rootbundle PUBLIC Qt5::Core)
if(MOLVO_DEV_BUILD)
  add_dependencies(molvo_rootbundle molvo_testca)
  target_compile_definitions(molvo_rootbundle PUBLIC MOLVO_DEV_BUILD=1)
endif()
