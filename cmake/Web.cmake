# The browser build (emcmake): the same game library with the web host instead of SDL, and the
# site in one folder, ${CMAKE_BINARY_DIR}/site, that any static file host can serve as it is.
# The engine tool, the level-6 timing bench and the analysis's figures are built for Node beside
# it, to compare with the native ones. Included before the targets are declared; the web targets follow at the end.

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
  # The game: main runs in a worker (PROXY_TO_PTHREAD) as the window's thread; the pool has a
  # worker ready before main starts for it and for every thread it starts before the first frame
  # (the kept game's writer, then the render thread), so no thread waits for the page's thread
  # to make one. Memory is fixed, so the page's view of it stays valid while it copies frames.
  add_library(korvalo_platform_web STATIC platform/host/web/web_host.cpp
                                         platform/host/web/web_store.cpp)
  target_link_libraries(korvalo_platform_web PUBLIC korvalo_platform_host korvalo_platform_store)
  add_executable(korvalo src/app/main.cpp)
  target_link_libraries(korvalo PRIVATE korvalo_game korvalo_platform_web)
  target_link_options(korvalo PRIVATE
    # Every thread starts through the web host's pthread_create, which has it wait in one go.
    -Wl,--wrap=pthread_create
    -sPROXY_TO_PTHREAD=1 -sPTHREAD_POOL_SIZE=3 -sINITIAL_MEMORY=33554432
    -sALLOW_MEMORY_GROWTH=0 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=1 -sASSERTIONS=0
    -sEXPORTED_RUNTIME_METHODS=ccall
    # Linked small as well: the level-6 move times are the same linked -Os as -O3.
    -Os)
  set_target_properties(korvalo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KORVALO_SITE_DIR})
  # The computer player, the rules and the analysis stay built for speed; the rest of the game
  # (the screen, the window system, the host, the kept game, the texts) is built small: the page
  # is loaded on slow phones, and none of it runs long.
  foreach(small korvalo_platform_core korvalo_platform_threads korvalo_platform_host
                korvalo_platform_gapi korvalo_platform_framework korvalo_platform_store
                korvalo_platform_web korvalo_game_parts korvalo_game korvalo_resources)
    target_compile_options(${small} PRIVATE -Os)
  endforeach()

  # The manifest and the icons beside the program, as they are; then the page with its script in
  # it, the page's side of the kept game (keep.js) and the service worker, which the build gives
  # the numbers the page shares with the program, the version and the hashes of the files
  # (tools/web/build_site.mjs).
  set(program_files korvalo.js korvalo.worker.js korvalo.wasm)
  set(kept_files manifest.webmanifest)
  foreach(icon 32 192 512 maskable-512)
    list(APPEND kept_files icons/korvalo-${icon}.png)
  endforeach()
  # The icons go in as small as their pixels pack (tools/assets/pack_image.py, with zopflipng).
  set(copied)
  set(packer ${PROJECT_SOURCE_DIR}/tools/assets/pack_image.py)
  foreach(f ${kept_files})
    if(f MATCHES "^icons/")
      set(from ${PROJECT_SOURCE_DIR}/data/${f})
      add_custom_command(OUTPUT ${KORVALO_SITE_DIR}/${f}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVALO_SITE_DIR}/icons
        COMMAND Python3::Interpreter ${packer} ${from} ${KORVALO_SITE_DIR}/${f} --zopflipng ${KORVALO_ZOPFLIPNG}
        DEPENDS ${from} ${packer})
    else()
      set(from ${KORVALO_SITE_SOURCE}/${f})
      add_custom_command(OUTPUT ${KORVALO_SITE_DIR}/${f}
        COMMAND ${CMAKE_COMMAND} -E copy ${from} ${KORVALO_SITE_DIR}/${f}
        DEPENDS ${from})
    endif()
    list(APPEND copied ${KORVALO_SITE_DIR}/${f})
  endforeach()
  find_program(KORVALO_NODE NAMES node nodejs REQUIRED)
  set(web_host ${PROJECT_SOURCE_DIR}/platform/host/web)
  file(GLOB page_parts CONFIGURE_DEPENDS ${KORVALO_SITE_SOURCE}/page/*.js)
  add_custom_command(OUTPUT ${KORVALO_SITE_DIR}/index.html ${KORVALO_SITE_DIR}/keep.js
                            ${KORVALO_SITE_DIR}/sw.js
    COMMAND ${KORVALO_NODE} ${PROJECT_SOURCE_DIR}/tools/web/build_site.mjs
            --root ${PROJECT_SOURCE_DIR} --site ${KORVALO_SITE_DIR} --version ${PROJECT_VERSION}
            --translations ${KORVALO_PAGE_TRANSLATIONS} --program ${program_files} --files ${kept_files}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/build_site.mjs ${KORVALO_SITE_SOURCE}/index.html
            ${page_parts} ${KORVALO_SITE_SOURCE}/keep.js
            ${KORVALO_SITE_SOURCE}/sw.js ${web_host}/web_host.h ${web_host}/web_store.h
            ${PROJECT_SOURCE_DIR}/platform/host/host.h
            ${PROJECT_SOURCE_DIR}/platform/core/win_types.h ${PROJECT_SOURCE_DIR}/src/gfx/assets.h
            ${PROJECT_SOURCE_DIR}/res/BITMAP_134_pass_button.bmp
            ${PROJECT_SOURCE_DIR}/res/BITMAP_135_new_button.bmp
            ${PROJECT_SOURCE_DIR}/res/BITMAP_136_exit_button.bmp ${KORVALO_PAGE_TRANSLATIONS} korvalo
            ${copied}
    COMMENT "Writing the site's index.html, keep.js and sw.js")
  add_custom_target(korvalo-site ALL DEPENDS ${KORVALO_SITE_DIR}/index.html
                                             ${KORVALO_SITE_DIR}/keep.js ${KORVALO_SITE_DIR}/sw.js)

  # The baseline of the browser's figures (bench/web_figures.mjs): the smallest threaded program
  # that shows a picture, in a folder of its own with its page.
  set(minimal_dir ${CMAKE_BINARY_DIR}/minimal)
  add_executable(minimal_web bench/minimal/minimal_web.cpp)
  target_link_options(minimal_web PRIVATE -sPROXY_TO_PTHREAD=1 -sPTHREAD_POOL_SIZE=2
                                          -sENVIRONMENT=web,worker)
  set_target_properties(minimal_web PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${minimal_dir})
  add_custom_command(TARGET minimal_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/bench/minimal/index.html ${minimal_dir}/)

  # For Node: the engine tool, and the level-6 move times to set beside the native bench's.
  add_executable(level6_times bench/level6_times.cpp bench/bench_positions.cpp)
  target_link_libraries(level6_times PRIVATE korvalo_rules_ai)
  # And the analysis engine's figures, to set beside the native ones.
  add_executable(analysis_figures bench/analysis_figures.cpp)
  target_include_directories(analysis_figures PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(analysis_figures PRIVATE korvalo_analysis korvalo_rules_ai)
  target_compile_definitions(analysis_figures PRIVATE
    KORVALO_ENDGAME_SET="${PROJECT_SOURCE_DIR}/bench/data/endgame_set.txt")
  foreach(tool korvalo-engine level6_times analysis_figures)
    target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sINITIAL_MEMORY=33554432
                                        -sALLOW_MEMORY_GROWTH=0 -sEXIT_RUNTIME=1)
    set_target_properties(${tool} PROPERTIES SUFFIX ".js")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvalo_web_targets)
