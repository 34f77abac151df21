# The page: the game's script and .wasm, its resources packed beside them, and our page.
# ASYNCIFY lets the frame loop stay a loop: each frame hands the browser its turn.
target_link_options(mergekeep PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_MergeKeepSceneDump -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  -sMODULARIZE=0 -sENVIRONMENT=web
  # SDL's audio and timers call these from their scripts (named in a file: "$" would not
  # survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  --preload-file ${CMAKE_SOURCE_DIR}/resources@/resources
  "$<$<NOT:$<CONFIG:Debug>>:-O2>")
set_target_properties(mergekeep PROPERTIES SUFFIX ".js")
# Our page beside the game, copied again whenever it changes.
set(page_outputs)
foreach(file index.html page.js)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND page_outputs ${CMAKE_BINARY_DIR}/${file})
endforeach()
add_custom_target(mergekeep_page ALL DEPENDS ${page_outputs})
# The packed resources are made by the link: it runs again when one of them changes.
file(GLOB_RECURSE packed_resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_property(TARGET mergekeep APPEND PROPERTY LINK_DEPENDS ${packed_resources})
# The toolchain's script optimiser needs Debian's node modules, which a node from elsewhere
# does not look for.
set_property(TARGET mergekeep PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
