# Build rule for help libraries, usable from any room once tools/rc has been added.
#
#   tarvo_help_library(TARGET name SOURCE path.help [MODULE path.rc] OUTPUT file.hlp)
#     Compiles the help source (with its @include files) into a help library, built by default.
#     With MODULE, the help tables of that resource script must name only panels the source
#     has. Rebuilds when the source, a file it includes or the module script changes.

function(tarvo_help_library)
  cmake_parse_arguments(H "" "TARGET;SOURCE;MODULE;OUTPUT" "" ${ARGN})
  get_filename_component(source ${H_SOURCE} ABSOLUTE)
  get_filename_component(output ${H_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(folder ${source} DIRECTORY)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.help)
  set(module_arguments)
  set(module_files)
  if(H_MODULE)
    get_filename_component(module ${H_MODULE} ABSOLUTE)
    get_filename_component(module_folder ${module} DIRECTORY)
    file(GLOB_RECURSE module_files CONFIGURE_DEPENDS ${module_folder}/*.rc)
    set(module_arguments --module ${module})
  endif()
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${H_TARGET}.d)
  add_custom_command(OUTPUT ${output}
    COMMAND tarvo-hc --depfile ${depfile} ${module_arguments} -o ${output} ${source}
    DEPENDS tarvo-hc ${source} ${sources} ${module_files}
    DEPFILE ${depfile}
    COMMENT "Compiling help source ${source}"
    VERBATIM)
  add_custom_target(${H_TARGET} ALL DEPENDS ${output})
endfunction()
