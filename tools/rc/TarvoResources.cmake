# Build rules for resource scripts, usable from any room once tools/rc has been added.
#
#   tarvo_resource_library(TARGET name SCRIPT path.rc OUTPUT file)
#     Compiles the script into a resource library file (a language module), built by default.
#   tarvo_embedded_resources(TARGET lib SCRIPT path.rc [SYMBOL name])
#     Compiles the script into a C++ source defining
#       extern const unsigned char SYMBOL[]; extern const std::size_t SYMBOLSize;
#     (SYMBOL defaults to executableResources, declared by platform/dos/executable_resources.h)
#     and adds it to the library target lib.
# Both rebuild when the script or any file it #includes changes: the compiler writes a
# dependency file, and every .rc file under the script's folder is listed as well.

function(_tarvo_rc_command output script depfile)
  get_filename_component(folder ${script} DIRECTORY)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${folder}/*.rc)
  add_custom_command(OUTPUT ${output}
    COMMAND tarvo-rc --depfile ${depfile} ${ARGN} -o ${output} ${script}
    DEPENDS tarvo-rc ${script} ${scripts}
    DEPFILE ${depfile}
    COMMENT "Compiling resource script ${script}"
    VERBATIM)
endfunction()

function(tarvo_resource_library)
  cmake_parse_arguments(R "" "TARGET;SCRIPT;OUTPUT" "" ${ARGN})
  get_filename_component(script ${R_SCRIPT} ABSOLUTE)
  get_filename_component(output ${R_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  _tarvo_rc_command(${output} ${script} ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}.d)
  add_custom_target(${R_TARGET} ALL DEPENDS ${output})
endfunction()

function(tarvo_embedded_resources)
  cmake_parse_arguments(R "" "TARGET;SCRIPT;SYMBOL" "" ${ARGN})
  if(NOT R_SYMBOL)
    set(R_SYMBOL executableResources)
  endif()
  get_filename_component(script ${R_SCRIPT} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_${R_SYMBOL}.cpp)
  _tarvo_rc_command(${output} ${script} ${output}.d --cpp ${R_SYMBOL})
  target_sources(${R_TARGET} PRIVATE ${output})
endfunction()
