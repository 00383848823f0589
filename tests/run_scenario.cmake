# Runs one scenario script with a fresh data folder and fails on a non-zero exit. The player is
# a returning one (the privacy consent given, the tutorial done) unless the script has a line
# "# new player", which starts it from an empty folder as on the very first start.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} newPlayer REGEX "^# new player$")
if(NOT newPlayer)
    file(WRITE ${WORK}/data/prefs.json
         "{\"PrivacyPolicy\": {\"int\": 1}, \"didTutorial\": {\"int\": 1}}\n")
endif()
execute_process(COMMAND ${EXE} --headless --script ${SCRIPT} --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} failed with ${result}")
endif()
