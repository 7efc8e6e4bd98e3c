# host_exports_def(<out.def> [ONLY name...] [NONE])
# Writes a module-definition file that exports the host API's functions under
# their own names from an executable; each is implemented as host_<name>.
# ONLY exports just the names given, NONE exports nothing.
# The list is read at configure time: editing it configures the build again.
function(host_exports_def out)
  cmake_parse_arguments(E "NONE" "" "ONLY" ${ARGN})
  set(list_file ${CMAKE_SOURCE_DIR}/plugin_base/viewer_api_list.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(READ ${list_file} list_text)
  string(REGEX MATCHALL "\nVIEWER_API\\([^,]*,[^,]*,[^,]*,[^,]*,[^,]*, *[a-z_0-9]+," entries "${list_text}")
  set(text "EXPORTS\n")
  if(NOT E_NONE)
    foreach(entry IN LISTS entries)
      string(REGEX MATCH " ([a-z_0-9]+),$" _ "${entry}")
      set(name ${CMAKE_MATCH_1})
      if(E_ONLY AND NOT name IN_LIST E_ONLY)
        continue()
      endif()
      string(APPEND text "  ${name} = host_${name}\n")
    endforeach()
  endif()
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
endfunction()
