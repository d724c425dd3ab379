# The site: index.html, chalkline.js and .wasm, the assets preloaded as chalkline.data, and the site's own
# settings.json (read over the assets' settings, so a site can change them without a rebuild).
add_executable(chalkline src/app/main.cpp)
target_compile_options(chalkline PRIVATE ${CHALKLINE_WARNINGS})
target_link_libraries(chalkline PRIVATE chalkline_app)
target_link_options(chalkline PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=4194304 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lidbfs.js -lopenal
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','addRunDependency','removeRunDependency','cwrap']"
  "-sEXPORTED_FUNCTIONS=['_main','_chalkline_command']"
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
set_target_properties(chalkline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set_property(TARGET chalkline APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes/build.json)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET chalkline APPEND PROPERTY LINK_DEPENDS ${web_assets})
add_custom_command(TARGET chalkline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/settings.json
          ${CMAKE_BINARY_DIR}/settings.json)
