# The programs' translations: each program's lang/<prefix>_<language>.ts files are compiled by
# lrelease at build time and carried as compiled-in resources. The .ts files are written by
# scripts/translations.py from the tables in src/app/lang/tables (see the README there).

find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# molvo_add_translations(<var> <resource name> <resource prefix> <ts file>...): compiles the .ts
# files into .qm files and a resource file <resource name>.qrc that holds them under
# <resource prefix>; <var> gets the sources to add to the library that carries them.
function(molvo_add_translations var name prefix)
  set(ts_files ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(qm_files "")
  set(entries "")
  foreach(ts IN LISTS ts_files)
    get_filename_component(base ${ts} NAME_WE)
    set(qm ${out_dir}/${base}.qm)
    add_custom_command(
      OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND Qt5::lrelease -silent -nounfinished ${ts} -qm ${qm}
      DEPENDS ${ts}
      VERBATIM)
    list(APPEND qm_files ${qm})
    string(APPEND entries "  <file alias=\"${base}.qm\">${qm}</file>\n")
  endforeach()
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  file(WRITE ${qrc}.in "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"${prefix}\">\n${entries}</qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY)
  set_source_files_properties(${qrc} PROPERTIES OBJECT_DEPENDS "${qm_files}")
  set(${var} ${qrc} ${qm_files} PARENT_SCOPE)
endfunction()

# "cmake --build <dir> --target translations_update": lupdate over the code into every .ts file,
# then the tables written into them.
if(NOT TARGET translations_update)
  add_custom_target(translations_update
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/translations.py
            --lupdate $<TARGET_FILE:Qt5::lupdate> update
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Bringing the .ts files in step with the code and the translation tables"
    VERBATIM)
endif()
