# The page: the game's script and .wasm, its resources packed beside them, and our page, put
# together in their own folder (page/) with the icons, the manifest and the service worker.
# The browser runs the frame loop (PageBridge::RunFrames), so no ASYNCIFY is needed.
target_link_options(mergekeep PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_MergeKeepSceneDump,_MergeKeepBack,_MergeKeepCover,_MergeKeepSaveAgain
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall,addRunDependency,removeRunDependency
  -sMODULARIZE=0 -sENVIRONMENT=web
  # SDL's audio and timers call these from their scripts (named in a file: "$" would not
  # survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  --preload-file ${CMAKE_BINARY_DIR}/packed@/resources
  "$<$<NOT:$<CONFIG:Debug>>:-O2>")
set_target_properties(mergekeep PROPERTIES SUFFIX ".js")
# The packed resources are the game's resources with the font cut to the letters the game
# shows; the link packs them, so it runs again when one of them changes.
file(GLOB_RECURSE packed_resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(packed ${CMAKE_BINARY_DIR}/packed)
set(font fonts/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packed.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${packed}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${packed}
  COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/subset-font.mjs ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/resources/${font} ${packed}/${font}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/packed.stamp
  DEPENDS ${packed_resources} ${text_sources} ${CMAKE_SOURCE_DIR}/web/tools/subset-font.mjs VERBATIM)
add_custom_target(mergekeep_packed DEPENDS ${CMAKE_BINARY_DIR}/packed.stamp)
add_dependencies(mergekeep mergekeep_packed)
set_property(TARGET mergekeep APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/packed.stamp)
# The toolchain's script optimiser needs Debian's node modules, which a node from elsewhere
# does not look for.
set_property(TARGET mergekeep PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The icons phones ask for, drawn from the art book by a small program that node runs.
add_executable(mergekeep-icon ${CMAKE_SOURCE_DIR}/web/tools/MakeIcon.cpp)
target_link_libraries(mergekeep-icon PRIVATE mergekeep_game mergekeep_sdl)
# Compiled at once: the toolchain's loader would fetch() a path, which node refuses.
target_link_options(mergekeep-icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
  -sALLOW_MEMORY_GROWTH=1 "$<$<NOT:$<CONFIG:Debug>>:-O2>")
set_target_properties(mergekeep-icon PROPERTIES SUFFIX ".js")
set_property(TARGET mergekeep-icon PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set(icon_picture Tower_Base_05)
set(icon_background "#1d2b53")
file(GLOB_RECURSE art_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/art/*)
set(icons)
foreach(icon icon-192:192 icon-512:512 apple-touch-icon:180)
  string(REPLACE ":" ";" icon ${icon})
  list(GET icon 0 name)
  list(GET icon 1 size)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icons/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND node $<TARGET_FILE:mergekeep-icon> ${CMAKE_SOURCE_DIR}/resources/art ${icon_picture}
      ${size} ${icon_background} ${CMAKE_BINARY_DIR}/icons/${name}.png
    DEPENDS mergekeep-icon ${art_files} VERBATIM)
  list(APPEND icons ${CMAKE_BINARY_DIR}/icons/${name}.png)
endforeach()

# The served folder, made anew whenever the game or a page file changes.
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
  ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/tools/*.mjs)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page.stamp
  COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/make-page.mjs ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/page
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page.stamp
  DEPENDS mergekeep ${icons} ${page_sources} VERBATIM)
add_custom_target(mergekeep_page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.stamp)
