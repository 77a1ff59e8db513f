# The page's program: sandcove.js (the loader), sandcove.wasm and sandcove.data (the assets and the text font,
# preloaded into the program's memory file system at the paths the desktop program reads them from). Each
# --preload-file goes in as one SHELL: option, which CMake does not fold into the one before it.
set_target_properties(sandcove PROPERTIES SUFFIX ".js")
set(SANDCOVE_SDL_PAGE_HELPERS ${CMAKE_CURRENT_BINARY_DIR}/sdl_page_helpers.json)
file(WRITE ${SANDCOVE_SDL_PAGE_HELPERS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(SANDCOVE_FONTS /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${SANDCOVE_FONTS}/${font})
    message(FATAL_ERROR "${SANDCOVE_FONTS}/${font} is missing: run scripts/setup.sh (fonts-dejavu-core)")
  endif()
  list(APPEND SANDCOVE_PACKAGED_FILES "SHELL:--preload-file ${SANDCOVE_FONTS}/${font}@${SANDCOVE_FONTS}/${font}")
endforeach()
list(APPEND SANDCOVE_PACKAGED_FILES "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
target_link_options(sandcove PRIVATE ${SANDCOVE_PACKAGED_FILES}
  # The frame loop stays a loop: each frame waits for the browser's next animation frame without blocking the page.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # The page reads the game's state and keeps the stored settings in IndexedDB; a stored file's sync waits only for
  # the copy that makes it last.
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/engine/backend/web/file_sync.js"
  -lidbfs.js "-sEXPORTED_FUNCTIONS=_main,_sandcove_status" "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString"
  -sENVIRONMENT=web
  # SDL2's browser code calls these page helpers, which Emscripten links only when asked for (read from a file:
  # their names start with "$", which the shell running the link would expand).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SANDCOVE_SDL_PAGE_HELPERS}")
set_property(TARGET sandcove APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/assets
  ${PROJECT_SOURCE_DIR}/engine/backend/web/file_sync.js)
