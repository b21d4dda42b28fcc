# Generates a C++ file that holds every resource file as a byte array, with the table that
# FindEmbeddedResource searches. A file named TYPE_NUMBER_name.ext becomes resource NUMBER of
# type TYPE; one named TYPE_NUMBER_name.LANGUAGE.ext the same resource in that language.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceName.cmake)

function(korvalo_embed_resources res_dir out_file)
  file(GLOB files CONFIGURE_DEPENDS ${res_dir}/*_*_*.*)
  set(deps)
  foreach(f ${files})
    get_filename_component(name ${f} NAME)
    if(name MATCHES "${KORVALO_RESOURCE_NAME}")
      list(APPEND deps ${f})
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${out_file}
    COMMAND ${CMAKE_COMMAND} -DRES_DIR=${res_dir} -DOUT_FILE=${out_file}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateResources.cmake
    DEPENDS ${deps} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateResources.cmake
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ResourceName.cmake
    COMMENT "Embedding resources")
endfunction()
