# The browser build's libraries, under the names the desktop build finds: the compiled ones from
# scripts/web-deps.sh (Debian's source packages built with Emscripten), the header-only ones from the
# system's Debian packages, OpenAL from Emscripten's own library (OpenAL on WebAudio).
set(CHALKLINE_WEB_DEPS ${CMAKE_SOURCE_DIR}/build-web/deps/prefix CACHE PATH "scripts/web-deps.sh's prefix")
set(web_lib ${CHALKLINE_WEB_DEPS}/lib)
set(web_inc ${CHALKLINE_WEB_DEPS}/include)

# The header-only packages sit in /usr/include beside the host's C library, which must stay out of sight:
# a folder of links to those packages alone.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann glm CLI spdlog fmt stb)
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

function(chalkline_web_library name)
  cmake_parse_arguments(a "" "" "INCLUDES;LIBS;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(a_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${a_INCLUDES}")
  endif()
  set(libs)
  foreach(l ${a_LIBS})
    if(NOT EXISTS ${web_lib}/lib${l}.a)
      message(FATAL_ERROR "${web_lib}/lib${l}.a is missing: run scripts/web-deps.sh")
    endif()
    list(APPEND libs ${web_lib}/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${a_LINK}"
    INTERFACE_COMPILE_DEFINITIONS "${a_DEFINES}")
endfunction()

chalkline_web_library(SDL2::SDL2 INCLUDES ${web_inc}/SDL2 LIBS SDL2)
chalkline_web_library(SDL2_ttf::SDL2_ttf INCLUDES ${web_inc}/SDL2 LIBS SDL2_ttf freetype)
chalkline_web_library(OpenAL::OpenAL LINK -lopenal)
chalkline_web_library(SQLite::SQLite3 INCLUDES ${web_inc} LIBS sqlite3)
chalkline_web_library(simdjson::simdjson INCLUDES ${web_inc} LIBS simdjson)
chalkline_web_library(nlohmann_json::nlohmann_json INCLUDES ${host_headers})
chalkline_web_library(glm::glm INCLUDES ${host_headers})
chalkline_web_library(CLI11::CLI11 INCLUDES ${host_headers})
chalkline_web_library(spdlog::spdlog INCLUDES ${host_headers}
  DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY SPDLOG_NO_TLS)
# Debian's libstb is a shared library for the host: the same headers compiled here for the browser
file(WRITE ${CMAKE_BINARY_DIR}/stb_impl.c "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n\
#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n#include <stb_vorbis.h>\n")
add_library(chalkline_web_stb STATIC ${CMAKE_BINARY_DIR}/stb_impl.c)
target_include_directories(chalkline_web_stb PRIVATE ${host_headers}/stb)
target_compile_options(chalkline_web_stb PRIVATE -w)
chalkline_web_library(PkgConfig::STB INCLUDES ${host_headers}/stb LINK chalkline_web_stb)
chalkline_web_library(PkgConfig::BULLET INCLUDES ${web_inc}/bullet LIBS BulletDynamics BulletCollision LinearMath)
chalkline_web_library(PkgConfig::EPOXY)  # WebGL 2 needs no loader
chalkline_web_library(Threads::Threads)
set(RECAST_INCLUDE_DIR ${web_inc}/recastnavigation)
set(RECAST_LIB ${web_lib}/libRecast.a)
set(DETOUR_LIB ${web_lib}/libDetour.a)
set(DETOUR_CROWD_LIB ${web_lib}/libDetourCrowd.a)
set(DETOUR_TILECACHE_LIB ${web_lib}/libDetourTileCache.a)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# C++ exceptions are caught (parse errors); Emscripten's default ignores them
# libc++ 14 has the coroutine types in std::experimental alone (platform/time/coroutine.h)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
