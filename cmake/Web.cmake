# The browser build (emcmake): the same game library with the web host instead of SDL, and the
# site in one folder, ${CMAKE_BINARY_DIR}/site, that any static file host can serve as it is.
# The engine tool and the level-6 timing bench are built for Node beside it, to compare with the
# native ones. Included before the targets are declared; the web targets follow at the end.

set(KORVALO_BUILD_TESTS OFF)
set(KORVALO_BUILD_BENCH OFF)
set(KORVALO_BUILD_GAME OFF)  # the desktop host; the web host takes its place

# The window's thread blocks as on the desktop, so everything is built for threads. With SSE2
# allowed, the square-set code's vector path maps to WebAssembly SIMD.
add_compile_options(-pthread -msimd128 -msse2)
add_link_options(-pthread)

set(KORVALO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(KORVALO_SITE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../platform/host/web/site)

function(korvalo_web_targets)
  # The game: main runs in a worker (PROXY_TO_PTHREAD) as the window's thread; the pool has
  # that worker and the render thread's ready before main starts, so creating the render
  # thread never waits for the page's thread. Memory is fixed, so the page's view of it stays
  # valid while it copies frames.
  add_library(korvalo_platform_web STATIC platform/host/web/web_host.cpp)
  target_link_libraries(korvalo_platform_web PUBLIC korvalo_platform_host)
  add_executable(korvalo src/app/main.cpp)
  target_link_libraries(korvalo PRIVATE korvalo_game korvalo_platform_web)
  target_link_options(korvalo PRIVATE
    -sPROXY_TO_PTHREAD=1 -sPTHREAD_POOL_SIZE=2 -sINITIAL_MEMORY=33554432
    -sALLOW_MEMORY_GROWTH=0 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=1 -sASSERTIONS=0)
  set_target_properties(korvalo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KORVALO_SITE_DIR})

  # The page, its script, the service worker, the manifest and the icons beside the program.
  set(site_files index.html page.js sw.js manifest.webmanifest)
  set(icon_sizes 32 192 512)
  set(outputs)
  foreach(f ${site_files})
    add_custom_command(OUTPUT ${KORVALO_SITE_DIR}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${KORVALO_SITE_SOURCE}/${f} ${KORVALO_SITE_DIR}/${f}
      DEPENDS ${KORVALO_SITE_SOURCE}/${f})
    list(APPEND outputs ${KORVALO_SITE_DIR}/${f})
  endforeach()
  foreach(size ${icon_sizes})
    set(icon ${PROJECT_SOURCE_DIR}/data/icons/korvalo-${size}.png)
    add_custom_command(OUTPUT ${KORVALO_SITE_DIR}/icons/korvalo-${size}.png
      COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${KORVALO_SITE_DIR}/icons/korvalo-${size}.png
      DEPENDS ${icon})
    list(APPEND outputs ${KORVALO_SITE_DIR}/icons/korvalo-${size}.png)
  endforeach()
  add_custom_target(korvalo-site ALL DEPENDS ${outputs} korvalo)

  # For Node: the engine tool, and the level-6 move times to set beside the native bench's.
  add_executable(level6_times bench/level6_times.cpp bench/bench_positions.cpp)
  target_link_libraries(level6_times PRIVATE korvalo_rules_ai)
  foreach(tool korvalo-engine level6_times)
    target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sINITIAL_MEMORY=33554432
                                        -sALLOW_MEMORY_GROWTH=0 -sEXIT_RUNTIME=1)
    set_target_properties(${tool} PROPERTIES SUFFIX ".js")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvalo_web_targets)
