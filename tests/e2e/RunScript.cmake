# Plays one script with the game in a fresh, empty data folder (cmake -P):
#   -DCRUMPLE=<the game> -DSCRIPT=<script> -DDATA_DIR=<folder, emptied first>
#   [-DPROFILE=<a profile as JSON, written into the folder as the save file first>]
#   [-DLEVELS=<a folder of level files, copied into the folder's levels/ first>]
#   [-DLEVEL=<a level file the game starts in: crumple --level>]
#   [-DEXIT=<the exit code the run must end with, 0 unless given>]
#   [-DERROR=<a regular expression the run's standard error must match>]
#   [-DSCENE=<the scene the game starts in, by name>]
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
if(DEFINED PROFILE)
  execute_process(
    COMMAND "${CRUMPLE}" profile write "${DATA_DIR}/playerInfo.dat"
    INPUT_FILE "${PROFILE}"
    RESULT_VARIABLE code
    ERROR_VARIABLE error)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "${PROFILE}: the game did not take it as a profile: ${error}")
  endif()
endif()
if(DEFINED LEVELS)
  file(COPY "${LEVELS}/" DESTINATION "${DATA_DIR}/levels")
endif()
set(level_option "")
if(DEFINED LEVEL)
  set(level_option --level "${LEVEL}")
endif()
set(scene)
if(DEFINED SCENE)
  set(scene --scene "${SCENE}")
endif()
execute_process(
  COMMAND "${CRUMPLE}" --headless --data-dir "${DATA_DIR}" ${level_option} ${scene} --script "${SCRIPT}"
  RESULT_VARIABLE code
  ERROR_VARIABLE error)
message("${error}")
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "${SCRIPT}: the game exited with ${code}, not ${EXIT}")
endif()
if(DEFINED ERROR AND NOT error MATCHES "${ERROR}")
  message(FATAL_ERROR "${SCRIPT}: standard error does not match '${ERROR}'")
endif()
