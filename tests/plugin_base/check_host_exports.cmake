cmake_minimum_required(VERSION 3.25)
# Checks with objdump that the host program exports the API's oddly spelt
# names as they are spelt, and not the spellings one would expect.
# Run with -DEXE=... -DOBJDUMP=...
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
foreach(name get_object_deafult_color send_plugin_massage get_childs)
  if(NOT dump MATCHES "\\] ${name}\n")
    message(FATAL_ERROR "${EXE} does not export ${name}")
  endif()
endforeach()
foreach(name get_object_default_color send_plugin_message get_children)
  if(dump MATCHES "\\] ${name}\n")
    message(FATAL_ERROR "${EXE} exports ${name}, which is not the API's spelling")
  endif()
endforeach()
message(STATUS "${EXE} exports the API's own spellings")
