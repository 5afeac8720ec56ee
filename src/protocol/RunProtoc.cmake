# Runs protoc as given in PROTOC and ARGS (a list) and passes its output on, less the notes on imports that no field
# uses: the schema files keep the imports they declare whether or not a message of the imported file is used.
# Any other line is printed, and a failure of protoc fails the build.
execute_process(COMMAND ${PROTOC} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
string(REGEX REPLACE "[^\n]*: warning: Import [^\n]* is unused\\.\n?" "" text "${text}")
if(NOT text STREQUAL "")
    message("${text}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "protoc failed (${status})")
endif()
