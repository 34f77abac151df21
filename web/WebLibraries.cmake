# The libraries of the browser build, as scripts/web-libs installs them under
# MERGEKEEP_WEB_PREFIX, declared under the names the desktop build finds them by.
set(MERGEKEEP_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs installed the browser libraries")
if(NOT EXISTS "${MERGEKEEP_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "MERGEKEEP_WEB_PREFIX must name the folder scripts/web-libs prints")
endif()

function(mergekeep_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${MERGEKEEP_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MERGEKEEP_WEB_PREFIX}/include;${MERGEKEEP_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

mergekeep_web_library(SQLite::SQLite3 sqlite3)
mergekeep_web_library(PkgConfig::LIBMD md)
mergekeep_web_library(nlohmann_json::nlohmann_json)
# The order is the link order: each library before the ones it uses.
mergekeep_web_library(PkgConfig::SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype SDL2)
set(SDL2_FOUND ON)

# The JSON reader reports faults by exceptions; the rest of the game does not throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Floating-point from_chars / to_chars, missing from the toolchain's standard library.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/core/CharConvCompat.h")
