# `cmake --install BUILD --prefix DIR`: the program in DIR/bin and its assets in
# DIR/share/sandcove, where the installed program looks for them (app/scenes/assets_directory.h).
install(TARGETS sandcove RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/sandcove)

# The installed program plays from its own assets, run from elsewhere with the source tree out of its way.
if(SANDCOVE_TESTS AND NOT SANDCOVE_FUZZ)
  add_test(NAME install.plays_from_its_own_assets
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/install/install_check.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
      ${PROJECT_BINARY_DIR}/tests/tmp/install)
endif()
