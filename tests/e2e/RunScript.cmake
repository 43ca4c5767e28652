# Plays one script with the game in a fresh, empty data folder (cmake -P):
#   -DCRUMPLE=<the game> -DSCRIPT=<script> -DDATA_DIR=<folder, emptied first>
#   [-DEXIT=<the exit code the run must end with, 0 unless given>]
#   [-DERROR=<a regular expression the run's standard error must match>]
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(
  COMMAND "${CRUMPLE}" --headless --data-dir "${DATA_DIR}" --script "${SCRIPT}"
  RESULT_VARIABLE code
  ERROR_VARIABLE error)
message("${error}")
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "${SCRIPT}: the game exited with ${code}, not ${EXIT}")
endif()
if(DEFINED ERROR AND NOT error MATCHES "${ERROR}")
  message(FATAL_ERROR "${SCRIPT}: standard error does not match '${ERROR}'")
endif()
