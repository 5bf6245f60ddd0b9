# foliant_resources(<target> <type> <number> <file> [<type> <number> <file>]...)
#
# Embeds files, named relative to resources/, for platform::FindResource. For a static library they
# go into every module and program that links it. Call it once for a target.
#
# Each file becomes an ELF note, which the assembler copies in and a reader finds through the
# program headers: in a loaded module, and in its file without running any of its code.
function(foliant_resources target)
  set(notes "")
  set(files "")
  while(ARGN)
    list(POP_FRONT ARGN type number file)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/resources)
    list(APPEND files ${file})
    string(APPEND notes "
  .long 2f - 1f, 4f - 3f, ${number}
1: .asciz \"resource:${type}\"
2: .balign 4
3: .incbin \"${file}\"
4: .balign 4
")
  endwhile()

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  file(CONFIGURE OUTPUT ${source} @ONLY CONTENT [[
asm(R"notes(
  .pushsection .note.resources, "a", %note
  .balign 4
@notes@
  .popsection
)notes");
]])
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${files}")
  add_library(${target}_resources OBJECT ${source})
  add_dependencies(${target} ${target}_resources)

  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources>)
  else()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_resources>)
  endif()
endfunction()
