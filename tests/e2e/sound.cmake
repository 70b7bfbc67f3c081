# The sound test: a scripted run whose sound goes to a WAV file through OpenAL's wave-file
# output, checked against the program's play-call log, then the same run with the sound settings
# off. It skips (status 77) only where openal-soft's wave driver cannot be opened.
if(TARGET turnkick AND DEBIAN_PYTHON)
  set(SOUND_TEST_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/sound-short.script")
  add_test(NAME e2e.SoundIsRecordedWhereItIsCalledAndSilentWithTheSettingsOff
    COMMAND "${DEBIAN_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/sound_test.py"
      --program "$<TARGET_FILE:turnkick>" --resources "${TURNKICK_RESOURCE_DIR}"
      --script "${SOUND_TEST_SCRIPT}" --seed 7 --lang en --window 640x480)
  set_tests_properties(e2e.SoundIsRecordedWhereItIsCalledAndSilentWithTheSettingsOff PROPERTIES
    LABELS "e2e;sound" SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
