# The gSOAP binding of the machine's AioCmdBin operation, generated at build time by
# soapcpp2 from AioCmdBin.h in this folder. The client (the library) and the service (the
# machine simulator) are generated from the same header into folders of the build tree.
include_guard(GLOBAL)
find_program(QM_SOAPCPP2 soapcpp2 REQUIRED)
pkg_check_modules(GSOAPPP REQUIRED IMPORTED_TARGET GLOBAL gsoap++)
pkg_get_variable(_gsoap_prefix gsoap++ prefix)
set(QM_GSOAP_IMPORT_DIR ${_gsoap_prefix}/share/gsoap/import CACHE PATH "gSOAP import folder (xop.h, xmime4.h)")

# qm_gsoap_binding(<client|server> <output folder> <sources variable>)
# Generates one side into the folder and returns its sources: the serializers, the proxy
# or service class, a source that defines the namespace table, and the generated headers.
function(qm_gsoap_binding side outdir outvar)
  if(side STREQUAL "client")
    set(_flag -C)
    set(_class soapAioCmdBinProxy)
  elseif(side STREQUAL "server")
    set(_flag -S)
    set(_class soapAioCmdBinService)
  else()
    message(FATAL_ERROR "qm_gsoap_binding: side must be client or server")
  endif()
  set(_header ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/AioCmdBin.h)
  set(_generated ${outdir}/soapC.cpp ${outdir}/${_class}.cpp)
  set(_headers ${outdir}/${_class}.h ${outdir}/soapH.h ${outdir}/soapStub.h ${outdir}/AioCmdBin.nsmap)
  add_custom_command(
    OUTPUT ${_generated} ${_headers}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${QM_SOAPCPP2} -2 -i ${_flag} -L -x -w -I${QM_GSOAP_IMPORT_DIR} -d ${outdir} ${_header}
    DEPENDS ${_header}
    COMMENT "soapcpp2: ${side} binding of AioCmdBin"
    VERBATIM)
  set(_nsmap_source ${outdir}/AioCmdBinNamespaces.cpp)
  file(WRITE ${_nsmap_source}.in "// The namespace table of the binding.\n#include \"${_class}.h\"\n#include \"AioCmdBin.nsmap\"\n")
  configure_file(${_nsmap_source}.in ${_nsmap_source} COPYONLY)
  # The toolkit's code is not ours to keep warning-free.
  set_source_files_properties(${_generated} ${_nsmap_source} PROPERTIES COMPILE_OPTIONS -w)
  # The headers are listed too, so that every source of the target waits for them.
  set(${outvar} ${_generated} ${_nsmap_source} ${_headers} PARENT_SCOPE)
endfunction()
