# Resource helpers: embedding image files as byte arrays, and building resource-only
# bundles (QuillmateRes_<code>.so) from resource tables.
set(QM_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QmEmbedGen.cmake CACHE INTERNAL "Generator of embedded file sources")

# qm_embed_files(<target> [NAMESPACE <ns>] [HEADER <name.h>] FILES <file>...)
# Generates <name.h> (default <target>_embedded.h) declaring one array per file, e.g.
# `extern const unsigned char app_icon_png[1234];` in namespace <ns> (default
# qm::embedded::<target>), and a .cpp defining them, compiled into <target>. The header
# is found as "<name.h>"; tables use the arrays as std::span, e.g. {IDI_APP, app_icon_png}.
function(qm_embed_files target)
  cmake_parse_arguments(E "" "NAMESPACE;HEADER" "FILES" ${ARGN})
  if(NOT E_NAMESPACE)
    string(MAKE_C_IDENTIFIER "${target}" _id)
    set(E_NAMESPACE "qm::embedded::${_id}")
  endif()
  if(NOT E_HEADER)
    set(E_HEADER "${target}_embedded.h")
  endif()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/qm_embedded/${target})
  get_filename_component(_stem ${E_HEADER} NAME_WE)
  set(_header ${_dir}/${E_HEADER})
  set(_source ${_dir}/${_stem}.cpp)
  set(_files)
  foreach(_f ${E_FILES})
    get_filename_component(_abs ${_f} ABSOLUTE)
    list(APPEND _files ${_abs})
  endforeach()
  string(REPLACE ";" "|" _list "${_files}")
  add_custom_command(
    OUTPUT ${_header} ${_source}
    COMMAND ${CMAKE_COMMAND} -DHEADER=${_header} -DSOURCE=${_source} -DNAMESPACE=${E_NAMESPACE}
            "-DFILES=${_list}" -P ${QM_EMBED_SCRIPT}
    DEPENDS ${_files} ${QM_EMBED_SCRIPT}
    COMMENT "Embedding ${E_HEADER}"
    VERBATIM)
  target_sources(${target} PRIVATE ${_source} ${_header})
  target_include_directories(${target} PRIVATE ${_dir})
endfunction()

# qm_add_resource_bundle(NAME <QuillmateRes_xxx> SOURCES <file>... [EMBED <file>...]
#                        [OUTPUT_DIRECTORY <dir>])
# Builds a resource-only shared module from resource tables. One of the sources ends with
# QM_RESOURCE_BUNDLE(<array of qm::res::LanguageTables>), which defines the entry function.
function(qm_add_resource_bundle)
  cmake_parse_arguments(B "" "NAME;OUTPUT_DIRECTORY" "SOURCES;EMBED" ${ARGN})
  add_library(${B_NAME} MODULE ${B_SOURCES})
  set_target_properties(${B_NAME} PROPERTIES PREFIX "" SUFFIX ".so" CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  if(B_OUTPUT_DIRECTORY)
    set_target_properties(${B_NAME} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${B_OUTPUT_DIRECTORY})
  endif()
  target_include_directories(${B_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  if(B_EMBED)
    qm_embed_files(${B_NAME} FILES ${B_EMBED})
  endif()
endfunction()
