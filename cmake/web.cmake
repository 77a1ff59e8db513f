# The browser build (Emscripten): the same libraries as the desktop, the window backend on SDL2 and Dear ImGui built
# for WebAssembly from Debian's source packages (scripts/web_deps.sh), no ICU, libcurl, MPI or threads.
# SANDCOVE_WEB_DEPS names the install prefix scripts/web_deps.sh printed.
set(SANDCOVE_WEB_DEPS "" CACHE PATH "Install prefix of the libraries built for the browser (scripts/web_deps.sh)")
if(NOT IS_DIRECTORY "${SANDCOVE_WEB_DEPS}/lib/pkgconfig")
  message(FATAL_ERROR "SANDCOVE_WEB_DEPS='${SANDCOVE_WEB_DEPS}' holds no lib/pkgconfig: build the browser libraries "
    "with scripts/web_deps.sh and pass the prefix it prints (scripts/web.sh does both)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${SANDCOVE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${SANDCOVE_WEB_DEPS}")

# The header-only libraries come from the machine's own packages. A folder of links to just those headers keeps
# the rest of /usr/include (the machine's C library) away from the WebAssembly compiler.
set(SANDCOVE_WEB_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SANDCOVE_WEB_HEADERS})
foreach(header nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${header} ${SANDCOVE_WEB_HEADERS}/${header} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SANDCOVE_WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${SANDCOVE_WEB_HEADERS})

# Errors in data files are reported through exceptions of the JSON and command-line libraries: keep them caught.
target_compile_options(sandcove_options INTERFACE -fexceptions
  # Its standard library has the coroutine types as <experimental/coroutine> only (engine/base/coroutine.h).
  -Wno-deprecated-experimental-coroutine)
target_link_options(sandcove_options INTERFACE -fexceptions)
