# Helpers that keep each folder's CMakeLists.txt to a few lines.

# Precompiled headers. The standard and Qt headers that nearly every unit includes are parsed
# once per build folder, in two shared targets, and every target of ours reuses one of them:
# molvo_pch for the product's libraries and programs, molvo_test_pch (the same plus QtGui and
# QtTest) for what is built below tests/ and bench/. Only headers that test no Qt module macro
# may go in (QT_GUI_LIB, QT_WIDGETS_LIB...: qtest.h does), so one header serves targets linked
# against different Qt modules. A unit whose flags don't fit the header gets the warning "not
# used because ..." and is compiled without it, correctly but slower: make its flags fit.
# The header is force-included, so a unit that forgets an #include of one of these headers
# still compiles; MOLVO_PCH=OFF (as the fuzz build is) shows it.
# Chosen by measurement: more headers make every unit that needs few of them slower, as each
# unit pays for loading the header and for the templates it leaves to instantiate.
set(MOLVO_PCH_HEADERS
  <algorithm> <atomic> <functional> <map> <memory> <mutex> <utility> <vector>
  <QByteArray> <QCoreApplication> <QCryptographicHash> <QDateTime> <QDebug> <QDir>
  <QElapsedTimer> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
  <QList> <QMap> <QMetaType> <QMutex> <QObject> <QPointer> <QRegularExpression> <QSet>
  <QString> <QStringList> <QThread> <QTimer> <QUrl> <QVariant> <QXmlStreamReader>
  <QNetworkReply> <QNetworkRequest>)
# Test programs include <QtTest>, which brings all of QtCore and, in them all, part of QtGui.
set(MOLVO_TEST_PCH_HEADERS
  <QtCore/QtCore>
  <QtGui/qcolor.h> <QtGui/qicon.h> <QtGui/qimage.h> <QtGui/qpixmap.h> <QtGui/qregion.h>
  <QtGui/qvector2d.h> <QtGui/qvector3d.h> <QtGui/qvector4d.h>
  <QtTest/qsignalspy.h> <QtTest/qtestdata.h> <QtTest/qtesteventloop.h>)
set(MOLVO_PCH_MODULES Qt5::Core Qt5::Network)
set(MOLVO_TEST_PCH_MODULES Qt5::Core Qt5::Network Qt5::Gui Qt5::Test)

function(molvo_define_pch target)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  set(anchor ${CMAKE_BINARY_DIR}/${target}.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// Anchors the shared precompiled header; compiles to nothing.\n")
  endif()
  add_library(${target} OBJECT ${anchor})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # The header is made with no macro defined on the command line: GCC refuses it to a unit
  # that lacks a macro defined when it was made. So it takes only the Qt modules' folders.
  foreach(dep IN LISTS ARG_DEPS)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
  # The one exception: Qt itself defines QT_NO_DEBUG on every target that links it, in each
  # build type but Debug, and its headers test it; without it here an optimised build would
  # compile every unit without the header ("not used because QT_NO_DEBUG is defined").
  target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(MOLVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
endfunction()

# molvo_plain_test_code(<target>): a target below tests/ or bench/ of a sanitizer build is
# compiled without instrumentation (see MOLVO_PLAIN_TEST_CODE in the top CMakeLists.txt); it
# is told which runtime it runs under, since it can no longer ask the compiler.
function(molvo_plain_test_code target)
  if(NOT MOLVO_PLAIN_TEST_CODE)
    return()
  endif()
  target_compile_options(${target} PRIVATE -fno-sanitize=all)
  if(MOLVO_SANITIZE MATCHES "address")
    target_compile_definitions(${target} PRIVATE MOLVO_TEST_UNDER_ASAN=1)
  endif()
endfunction()

# True in <var> when the target is defined below tests/ or bench/.
function(molvo_is_test_code target var)
  get_target_property(dir ${target} SOURCE_DIR)
  string(FIND "${dir}/" "${PROJECT_SOURCE_DIR}/tests/" in_tests)
  string(FIND "${dir}/" "${PROJECT_SOURCE_DIR}/bench/" in_bench)
  if(in_tests EQUAL 0 OR in_bench EQUAL 0)
    set(${var} TRUE PARENT_SCOPE)
  else()
    set(${var} FALSE PARENT_SCOPE)
  endif()
endfunction()

if(MOLVO_PCH)
  molvo_define_pch(molvo_pch HEADERS ${MOLVO_PCH_HEADERS} DEPS ${MOLVO_PCH_MODULES})
  if(MOLVO_BUILD_TESTS)
    molvo_define_pch(molvo_test_pch HEADERS ${MOLVO_PCH_HEADERS} ${MOLVO_TEST_PCH_HEADERS}
      DEPS ${MOLVO_TEST_PCH_MODULES})
    # Made as the units that use it are compiled (the macro only names the runtime, which no
    # header tests).
    if(MOLVO_PLAIN_TEST_CODE)
      target_compile_options(molvo_test_pch PRIVATE -fno-sanitize=all)
    endif()
  endif()
endif()

# molvo_use_pch(<target>): the shared precompiled header that fits where the target is defined.
function(molvo_use_pch target)
  if(NOT MOLVO_PCH)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  string(FIND "${dir}/" "${PROJECT_SOURCE_DIR}/tests/" in_tests)
  string(FIND "${dir}/" "${PROJECT_SOURCE_DIR}/bench/" in_bench)
  if(TARGET molvo_test_pch AND (in_tests EQUAL 0 OR in_bench EQUAL 0))
    set(pch molvo_test_pch)
    set(modules ${MOLVO_TEST_PCH_MODULES})
  else()
    set(pch molvo_pch)
    set(modules ${MOLVO_PCH_MODULES})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  # Where the unit cannot use the precompiled header, the compiler reads its headers instead.
  foreach(module IN LISTS modules)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=invalid-pch>)
  # A program's units include their own moc output, which leaves automoc's collecting unit
  # empty: loading the header would be all its work.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# molvo_use_moc_wrapper(<target>): automoc runs moc through cmake/moc.sh.in, which leaves out
# the compiler's implicit include folders (the standard library and /usr/include). The moc
# output is the same; each run takes a third of the time, and there is one per class-bearing
# header and per test program.
get_target_property(MOLVO_MOC_REAL Qt5::moc IMPORTED_LOCATION)
set(MOLVO_MOC_DROPPED "")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  if(MOLVO_MOC_DROPPED)
    string(APPEND MOLVO_MOC_DROPPED "|")
  endif()
  string(APPEND MOLVO_MOC_DROPPED "'-I${dir}'")
endforeach()
if(MOLVO_MOC_REAL AND MOLVO_MOC_DROPPED)
  set(MOLVO_MOC_WRAPPER ${CMAKE_BINARY_DIR}/molvo-moc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.sh.in ${MOLVO_MOC_WRAPPER} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
function(molvo_use_moc_wrapper target)
  if(MOLVO_MOC_WRAPPER)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${MOLVO_MOC_WRAPPER})
  endif()
endfunction()

# The settings every target of ours is built with: warnings (errors with MOLVO_WERROR) and
# the shared precompiled header.
function(molvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(MOLVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  molvo_is_test_code(${target} test_code)
  if(test_code)
    molvo_plain_test_code(${target})
  endif()
  molvo_use_pch(${target})
  molvo_unity(${target})
  molvo_use_moc_wrapper(${target})
endfunction()

# molvo_unity(<target>): a library's units compiled in batches of up to MOLVO_UNITY_BATCH
# (MOLVO_UNITY). Units name their file-local helpers freely (nearly every one has its own
# `log()`), so two units that define the same name at the top level of the file go to different
# batches; a unit that cannot share a batch for another reason is marked
# SKIP_UNITY_BUILD_INCLUSION where its target is defined. Programs are left alone: a test
# program is one unit and its moc output.
function(molvo_unity target)
  if(NOT MOLVO_UNITY)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batches 0)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${src} GENERATED)
    if(skip OR generated OR NOT EXISTS ${src})
      continue()
    endif()
    molvo_unity_names(${src} names)
    # The first batch with room and none of the unit's names.
    set(chosen -1)
    set(i 0)
    while(i LESS batches)
      if(count_${i} LESS MOLVO_UNITY_BATCH)
        set(clash FALSE)
        foreach(name IN LISTS names)
          if(name IN_LIST names_${i})
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(chosen ${i})
          break()
        endif()
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    if(chosen EQUAL -1)
      set(chosen ${batches})
      math(EXPR batches "${batches} + 1")
      set(count_${chosen} 0)
      set(names_${chosen} "")
    endif()
    math(EXPR count_${chosen} "${count_${chosen}} + 1")
    list(APPEND names_${chosen} ${names})
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${target}_${chosen})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The names a unit defines at the top level of its file that another unit of a batch could
# define again (the code is formatted with namespace contents unindented): functions and
# variables in an anonymous namespace or static, and types, aliases and macros.
function(molvo_unity_names src var)
  set(ident "[A-Za-z_][A-Za-z0-9_]*")
  set(type "[A-Za-z_][A-Za-z0-9_:<>,]*[ *&]+")
  file(READ ${src} text)
  # One list entry per line: semicolons kept as a word of their own, and backslashes and
  # brackets, which would join lines in a list, made harmless.
  string(REPLACE ";" " SEMICOLON" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names "")
  set(anonymous FALSE)
  foreach(line IN LISTS lines)
    set(name "")
    if(line MATCHES "^namespace \\{")
      set(anonymous TRUE)
    elseif(line MATCHES "^\\}.*namespace")
      set(anonymous FALSE)
    elseif(line MATCHES "^#define (${ident})")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(enum class|struct|class|union|enum) (${ident})" AND NOT line MATCHES "SEMICOLON$")
      set(name ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using (${ident}) =")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Q_[A-Z_]+\\((${ident})")
      set(name ${CMAKE_MATCH_1})
    elseif((anonymous OR line MATCHES "^static ") AND
        line MATCHES "^(static |inline |constexpr |const |thread_local |volatile )*${type}(${ident})( =| SEMICOLON| \\{|\\{|\\()")
      set(name ${CMAKE_MATCH_2})
    endif()
    if(name AND NOT name MATCHES "^(namespace|return|else|if|for|while|switch|delete|case)$")
      list(APPEND names ${name})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${var} ${names} PARENT_SCOPE)
endfunction()

# molvo_add_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [SOURCES <extra files...>]
#                   [EXCLUDE <files...>] [FILES <files...>] [PRIVATE_INCLUDES <dirs...>])
# Builds every .cpp/.h/.qrc/.ui below the current folder, but the EXCLUDE'd, into the library
# molvo_<name>; with FILES (relative to the current folder), only those. Headers are included
# from the src root: #include "common/error.h".
# With MOLVO_SHARED_CORE the folder's units are compiled as the object library molvo_<name>_objs
# and linked into the one shared library molvo_core; molvo_<name> is then the name that links it.
function(molvo_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SOURCES;EXCLUDE;FILES;PRIVATE_INCLUDES" ${ARGN})
  if(ARG_FILES)
    list(TRANSFORM ARG_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE srcs)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  endif()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  set(target molvo_${name})
  if(NOT MOLVO_SHARED_CORE)
    add_library(${target} STATIC ${srcs} ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_BINARY_DIR})
    target_include_directories(${target} PRIVATE ${ARG_PRIVATE_INCLUDES})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    molvo_warnings(${target})
    molvo_autogen_follows_sources(${target} "${srcs}")
    return()
  endif()
  # The folders' libraries depend on each other in a cycle, which CMake allows only between
  # static libraries; inside the one shared library the cycle is no concern. What a folder
  # needs of the others is their headers and the outside libraries they use, gathered in
  # molvo_core_usage for every unit.
  set(outside "")
  foreach(dep IN LISTS ARG_DEPS)
    string(REGEX REPLACE "^molvo_" "" dep_name "${dep}")
    if(NOT dep_name IN_LIST MOLVO_SRC_LIBRARY_NAMES)
      list(APPEND outside ${dep})
    endif()
  endforeach()
  target_include_directories(molvo_core_usage INTERFACE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(molvo_core_usage INTERFACE ${outside})
  add_library(${target}_objs OBJECT ${srcs} ${ARG_SOURCES})
  target_include_directories(${target}_objs PRIVATE ${ARG_PRIVATE_INCLUDES})
  target_link_libraries(${target}_objs PUBLIC molvo_core_usage PRIVATE ${ARG_PRIVATE_DEPS})
  molvo_warnings(${target}_objs)
  molvo_autogen_follows_sources(${target}_objs "${srcs}")
  target_link_libraries(molvo_core PRIVATE ${target}_objs)
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE molvo_core)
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

# molvo_function_timeout(<var> <test timeout s>): Qt's own limit on one test function (300 s for
# all its data rows together, whatever the test's limit) set just below the test's, so a function
# that hangs still prints its stack before the test is killed, and one that is merely slow on a
# loaded machine runs as long as its test may.
function(molvo_function_timeout var timeout)
  math(EXPR ms "(${timeout} - 15) * 1000")
  set(${var} "QTEST_FUNCTION_TIMEOUT=${ms}" PARENT_SCOPE)
endfunction()

# molvo_test_timeout(<test> <s>): a longer limit for one test of a folder, with its watchdog.
function(molvo_test_timeout test timeout)
  molvo_function_timeout(watchdog ${timeout})
  set_property(TEST ${test} PROPERTY TIMEOUT ${timeout})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${watchdog}")
endfunction()

# molvo_add_tests(<label> [DEPS <targets...>] [TIMEOUT <s>] [PROGRAMS <tst_x.cpp...>])
# Every tst_*.cpp in the current folder (or only the PROGRAMS named) is one Qt Test program,
# registered with CTest under the given label. Tests run with the offscreen platform and never
# see the real HOME.
function(molvo_add_tests label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;PROGRAMS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_PROGRAMS)
    list(TRANSFORM ARG_PROGRAMS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE tests)
  else()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    set(target ${label}_${base})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE molvo_testsupport Qt5::Test ${ARG_DEPS})
    target_compile_definitions(${target} PRIVATE MOLVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    molvo_warnings(${target})
    add_test(NAME ${target} COMMAND ${target})
    molvo_function_timeout(watchdog ${ARG_TIMEOUT})
    set_tests_properties(${target} PROPERTIES
      LABELS ${label}
      TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;${watchdog}")
  endforeach()
endfunction()

# molvo_add_gui_tests(<label> [DEPS <targets...>] [TIMEOUT <s>] [PROGRAMS <tst_x.cpp...>])
# Like molvo_add_tests, for programs that show windows (all tst_*.cpp of the folder, or only
# the PROGRAMS named). Each runs on the xcb platform under a virtual X server of its own
# (`xvfb-run -a`) inside a private D-Bus session bus (`dbus-run-session`), so windows, focus,
# menus and the tray behave as on a desktop without one; and it runs twice, as <target> at
# scale 1 and as <target>_scale2 with QT_SCALE_FACTOR=2. Screenshots (tests/support
# screenshot.h) go to the build folder's test-artefacts/gui/<target>/, "@2x" marking those of
# the second run. Where xvfb-run or dbus-run-session is missing, the programs run on the
# offscreen platform, and what needs a display or a bus skips.
find_program(MOLVO_XVFB_RUN xvfb-run)
find_program(MOLVO_DBUS_RUN_SESSION dbus-run-session)
function(molvo_add_gui_tests label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;PROGRAMS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_PROGRAMS)
    list(TRANSFORM ARG_PROGRAMS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE tests)
  else()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    set(target ${label}_${base})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE molvo_testsupport molvo_guitestsupport Qt5::Test Qt5::Widgets ${ARG_DEPS})
    target_compile_definitions(${target} PRIVATE MOLVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    molvo_warnings(${target})
    set(artefacts ${CMAKE_BINARY_DIR}/test-artefacts/gui/${target})
    foreach(scale 1 2)
      set(name ${target})
      molvo_function_timeout(watchdog ${ARG_TIMEOUT})
      set(env "ASAN_OPTIONS=detect_leaks=0" "MOLVO_TEST_ARTEFACTS=${artefacts}" "${watchdog}")
      if(scale EQUAL 2)
        set(name ${target}_scale2)
        list(APPEND env "QT_SCALE_FACTOR=2")
      endif()
      if(MOLVO_XVFB_RUN AND MOLVO_DBUS_RUN_SESSION)
        # -a takes the first free display from the number given; a number of its own per test
        # and build folder keeps programs that start together from racing for the same one.
        string(MD5 hash "${CMAKE_BINARY_DIR}/${name}")
        string(SUBSTRING ${hash} 0 3 hash)
        math(EXPR display "100 + 0x${hash}" OUTPUT_FORMAT DECIMAL)
        add_test(NAME ${name} COMMAND ${MOLVO_DBUS_RUN_SESSION} -- ${MOLVO_XVFB_RUN} -a -n ${display}
          -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}>)
        list(APPEND env "QT_QPA_PLATFORM=xcb")
      else()
        add_test(NAME ${name} COMMAND ${target})
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
      endif()
      # Each variant runs in a folder of its own: the two start together, and a file one writes
      # relative to its working folder must not be read by the other.
      set(workdir ${CMAKE_CURRENT_BINARY_DIR}/run/${name})
      file(MAKE_DIRECTORY ${workdir})
      set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}"
        WORKING_DIRECTORY ${workdir})
    endforeach()
  endforeach()
endfunction()
