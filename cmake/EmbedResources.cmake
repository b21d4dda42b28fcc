# Generates a C++ file that holds every resource file as a byte array, with the table that
# FindEmbeddedResource searches. A file named TYPE_NUMBER_name.ext becomes resource NUMBER of
# type TYPE; one named TYPE_NUMBER_name.LANGUAGE.ext the same resource in that language. An image
# (.bmp or .png) is embedded as the PNG of the same pixels that tools/assets/pack_image.py writes:
# a bitmap in a quarter to a half of its size, a PNG as small as zlib makes it.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceName.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(korvalo_embed_resources res_dir out_file)
  file(GLOB files CONFIGURE_DEPENDS ${res_dir}/*_*_*.*)
  set(packed_dir ${CMAKE_CURRENT_BINARY_DIR}/packed_resources)
  set(packer ${PROJECT_SOURCE_DIR}/tools/assets/pack_image.py)
  # The browser's program is downloaded: its images go in packed again by zopflipng.
  set(repack)
  if(EMSCRIPTEN)
    find_program(KORVALO_ZOPFLIPNG zopflipng REQUIRED)
    set(repack --zopflipng ${KORVALO_ZOPFLIPNG})
  endif()
  set(deps)
  foreach(f ${files})
    get_filename_component(name ${f} NAME)
    if(NOT name MATCHES "${KORVALO_RESOURCE_NAME}")
      continue()
    endif()
    if(name MATCHES "\\.(bmp|png)$")
      get_filename_component(stem ${f} NAME_WLE)
      set(packed ${packed_dir}/${stem}.png)
      add_custom_command(
        OUTPUT ${packed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${packed_dir}
        COMMAND Python3::Interpreter ${packer} ${f} ${packed} ${repack}
        DEPENDS ${f} ${packer}
        COMMENT "Packing ${name}")
      list(APPEND deps ${packed})
    else()
      list(APPEND deps ${f})
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${out_file}
    COMMAND ${CMAKE_COMMAND} -DRES_DIR=${res_dir} -DPACKED_DIR=${packed_dir} -DOUT_FILE=${out_file}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateResources.cmake
    DEPENDS ${deps} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateResources.cmake
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ResourceName.cmake
    COMMENT "Embedding resources")
endfunction()
