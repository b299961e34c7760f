# The web build: the same engine and game compiled with Debian's emscripten to WebAssembly.
# Compiled libraries come from tools/web_deps.sh (Debian's sources built for the web); the
# header-only ones from the host's -dev packages, seen through a folder of their own so that no
# host system header reaches the compiler. Configure through tools/web.sh.

set(SKIFFRUN_WEB_DEPS "" CACHE PATH "Prefix that tools/web_deps.sh printed")
if(NOT EXISTS "${SKIFFRUN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "SKIFFRUN_WEB_DEPS (${SKIFFRUN_WEB_DEPS}) holds no web libraries; "
                      "build them with tools/web_deps.sh (tools/web.sh does)")
endif()
set(WEB_DEPS "${SKIFFRUN_WEB_DEPS}")

set(HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${HOST_HEADERS}")
foreach(header_dir nlohmann glm tweeny stb)
  if(NOT EXISTS "/usr/include/${header_dir}")
    message(FATAL_ERROR "/usr/include/${header_dir} is missing: tools/install-packages.sh")
  endif()
  file(CREATE_LINK "/usr/include/${header_dir}" "${HOST_HEADERS}/${header_dir}" SYMBOLIC)
endforeach()

add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE
  "${WEB_DEPS}/include" "${WEB_DEPS}/include/SDL2" "${WEB_DEPS}/include/bullet"
  "${WEB_DEPS}/include/imgui" "${WEB_DEPS}/include/freetype2" "${HOST_HEADERS}"
  "${HOST_HEADERS}/stb" "${CMAKE_SOURCE_DIR}/engine/platform/web_include")
target_compile_definitions(web_libraries INTERFACE SPDLOG_FMT_EXTERNAL SPDLOG_COMPILED_LIB)
# EM_ASM's JavaScript names its arguments $0, $1, ...
target_compile_options(web_libraries INTERFACE -Wno-dollar-in-identifier-extension
                                               -Wno-gnu-zero-variadic-macro-arguments
                                               -Wno-deprecated-experimental-coroutine)
foreach(lib imgui SDL2_ttf freetype SDL2_mixer SDL2 BulletDynamics BulletCollision LinearMath
            spdlog fmt z jpeg)
  target_link_libraries(web_libraries INTERFACE "${WEB_DEPS}/lib/lib${lib}.a")
endforeach()

set(SKIFFRUN_RESOURCE_DIR "/resources")
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
# libcurl, fontconfig and the desktop window have web counterparts (web_*.cpp).
list(REMOVE_ITEM ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/engine/net/http_transfer.cpp
     ${CMAKE_SOURCE_DIR}/engine/net/curl_multi.cpp ${CMAKE_SOURCE_DIR}/engine/net/redirect_policy.cpp
     ${CMAKE_SOURCE_DIR}/engine/render/font_locator.cpp
     ${CMAKE_SOURCE_DIR}/engine/app/window_backend.cpp
     ${CMAKE_SOURCE_DIR}/engine/app/screenshot.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(engine PUBLIC SKIFFRUN_RESOURCE_DIR="${SKIFFRUN_RESOURCE_DIR}"
                                         SKIFFRUN_VERSION="${PROJECT_VERSION}" GLM_FORCE_XYZW_ONLY
                                         GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(engine PUBLIC skiffrun_warnings web_libraries)

set(GAME_SOURCES)
foreach(dir core sim data ui services audio)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)

# The page: skiffrun.js + skiffrun.wasm, the packaged resources and font in skiffrun.data, and
# our own portrait index.html (emscripten's HTML output needs a minifier Debian lacks).
set(WEB_PAGE "${CMAKE_SOURCE_DIR}/engine/app/web")
add_executable(skiffrun app/web_main.cpp)
target_link_libraries(skiffrun PRIVATE game)
set(WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
target_link_options(skiffrun PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFETCH=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=512MB -sTOTAL_STACK=1MB -sFORCE_FILESYSTEM=1
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[FS] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sENVIRONMENT=web
  # SDL2 built outside emscripten's ports does not declare the JavaScript helpers it calls.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_PAGE}/library_functions.json"
  "--pre-js=${WEB_PAGE}/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/resources@/resources"
  "--preload-file=${WEB_FONT}@/fonts/DejaVuSans.ttf")
# The package is made at link time: a changed resource relinks.
file(GLOB_RECURSE RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_target_properties(skiffrun PROPERTIES SUFFIX ".js" LINK_DEPENDS
  "${WEB_PAGE}/pre.js;${WEB_PAGE}/library_functions.json;${RESOURCE_FILES}")
# Copied at configure time, and again whenever it changes (CMake re-configures then).
configure_file("${WEB_PAGE}/index.html" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)
