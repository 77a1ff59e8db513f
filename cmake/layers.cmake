# The libraries of the source folders point one way: sandcove_engine <- sandcove_core <- sandcove_wins <-
# sandcove_theme <- sandcove_app, each linked only to the one below it, with the return maths (sandcove_returns)
# on the core beside the wins library and linked by the app. Linking alone does not stop a wrong-way
# include (a header's types and inline code need no link), so each library also checks its folder's includes.
# Inside app/, the same check keeps the arrows between its folders one way (ROOMS_app in check_layers.cmake).
set(SANDCOVE_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

# Makes checking the includes of the folder's files a build step of the target, ahead of its compilation:
# an include of a higher folder fails the build with its file, line and header. The step runs again when a
# file of the folder changes (a new file reconfigures).
function(sandcove_check_layer target folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${folder}_layer_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLAYER=${folder} -DSTAMP=${stamp} -P ${SANDCOVE_LAYER_CHECK}
    DEPENDS ${files} ${SANDCOVE_LAYER_CHECK}
    COMMENT "Checking that ${folder}/ includes no folder above it"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()
