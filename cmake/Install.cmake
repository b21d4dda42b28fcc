# What `cmake --install` puts where (GNUInstallDirs, so CMAKE_INSTALL_PREFIX and DESTDIR hold):
# the two programs, and for the game its desktop entry, icons, AppStream metadata, manual pages,
# copyright and changelog. Files that carry the version or the application id are configured
# from data/; manual pages and the changelog are installed compressed, as Debian expects.
include(GNUInstallDirs)

# The repository's public address is not settled yet: these follow the application id and are
# the values to change when the project is published.
set(KORVALO_HOMEPAGE "https://github.com/korvalo/korvalo" CACHE STRING
    "The project's home page, named in the AppStream metadata")
set(KORVALO_FILES_URL "https://raw.githubusercontent.com/korvalo/korvalo/main" CACHE STRING
    "Where the repository's files can be read; the metadata's screenshots are under docs/ there")
set(KORVALO_MAINTAINER "Korvalo developers <korvalo@users.noreply.github.com>" CACHE STRING
    "The package's maintainer and the changelog's author")

# Directories the install creates are world-readable whatever the umask of the one installing.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KORVALO_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(KORVALO_STAGED_DIR ${PROJECT_BINARY_DIR}/install-data)
set(KORVALO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/korvalo)

# The changelog's date in the form Debian's changelogs use, taken from the release date.
execute_process(COMMAND date -u -R -d "${KORVALO_RELEASE_DATE} 12:00:00 UTC"
                OUTPUT_VARIABLE KORVALO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# gzip -n leaves out the name and time, so the same sources give the same bytes.
find_program(KORVALO_GZIP gzip REQUIRED)
set(KORVALO_STAGED_FILES "")
function(korvalo_compress source)  # data/SOURCE.in, configured, into install-data/NAME.gz
  get_filename_component(name ${source} NAME)
  configure_file(${KORVALO_DATA_DIR}/${source}.in ${KORVALO_STAGED_DIR}/plain/${name} @ONLY)
  add_custom_command(
    OUTPUT ${KORVALO_STAGED_DIR}/${name}.gz
    COMMAND ${KORVALO_GZIP} -9 -n -c ${KORVALO_STAGED_DIR}/plain/${name} > ${KORVALO_STAGED_DIR}/${name}.gz
    DEPENDS ${KORVALO_STAGED_DIR}/plain/${name}
    COMMENT "Compressing ${name}")
  set(KORVALO_STAGED_FILES ${KORVALO_STAGED_FILES} ${KORVALO_STAGED_DIR}/${name}.gz PARENT_SCOPE)
endfunction()

install(TARGETS korvalo-engine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
korvalo_compress(man/korvalo-engine.6)
korvalo_compress(changelog)
install(FILES ${KORVALO_STAGED_DIR}/korvalo-engine.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${KORVALO_DATA_DIR}/copyright ${KORVALO_STAGED_DIR}/changelog.gz
        DESTINATION ${KORVALO_DOC_DIR})

if(TARGET korvalo)
  install(TARGETS korvalo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  korvalo_compress(man/korvalo.6)
  install(FILES ${KORVALO_STAGED_DIR}/korvalo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # The desktop entry and the metadata in every language of po/, merged by msgfmt as Debian's
  # packages do: the English file is the template.
  foreach(kind desktop metainfo.xml)
    set(file ${KORVALO_APP_ID}.${kind})
    string(REPLACE ".xml" "" mode ${kind})
    if(mode STREQUAL "metainfo")
      set(mode xml)
    endif()
    configure_file(${KORVALO_DATA_DIR}/korvalo.${kind}.in ${KORVALO_STAGED_DIR}/template/${file} @ONLY)
    add_custom_command(
      OUTPUT ${KORVALO_STAGED_DIR}/${file}
      COMMAND ${KORVALO_MSGFMT} --${mode} --template=${KORVALO_STAGED_DIR}/template/${file}
              -d ${PROJECT_SOURCE_DIR}/po -o ${KORVALO_STAGED_DIR}/${file}
      DEPENDS ${KORVALO_STAGED_DIR}/template/${file} ${KORVALO_PO_FILES}
      COMMENT "Translating ${file}")
    list(APPEND KORVALO_STAGED_FILES ${KORVALO_STAGED_DIR}/${file})
  endforeach()
  install(FILES ${KORVALO_STAGED_DIR}/${KORVALO_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${KORVALO_STAGED_DIR}/${KORVALO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The desktop's icon sizes; 192 and 512 pixels are for the browser version's manifest.
  foreach(size 32 48 64 128 256)
    install(FILES ${KORVALO_DATA_DIR}/icons/korvalo-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${KORVALO_APP_ID}.png)
  endforeach()
endif()
add_custom_target(korvalo_install_data ALL DEPENDS ${KORVALO_STAGED_FILES})
