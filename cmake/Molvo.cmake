# Helpers that keep each folder's CMakeLists.txt to a few lines.

function(molvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(MOLVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# molvo_add_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [SOURCES <extra files...>])
# Builds every .cpp/.h/.qrc/.ui below the current folder into the static library molvo_<name>.
# Headers are included from the src root: #include "common/error.h".
function(molvo_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  set(target molvo_${name})
  add_library(${target} STATIC ${srcs} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  molvo_warnings(${target})
  molvo_autogen_follows_sources(${target} "${srcs}")
endfunction()

# Ninja's automoc step only reruns when a file it saw before changes, so a header added to a
# folder later would never be moc'ed in an existing build folder. When the folder's list of
# sources changes, dropping the step's time stamp makes it run again.
function(molvo_autogen_follows_sources target srcs)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL "${srcs}")
    file(WRITE ${list_file} "${srcs}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# molvo_add_tests(<label> [DEPS <targets...>] [TIMEOUT <s>])
# Every tst_*.cpp in the current folder is one Qt Test program, registered with CTest
# under the given label. Tests run with the offscreen platform and never see the real HOME.
function(molvo_add_tests label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    set(target ${label}_${base})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE molvo_testsupport Qt5::Test ${ARG_DEPS})
    target_compile_definitions(${target} PRIVATE MOLVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    molvo_warnings(${target})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      LABELS ${label}
      TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endfunction()
