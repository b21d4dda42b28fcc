# The translations: every catalogue of po/LINGUAS, checked by msgfmt and built into the program
# as tables (platform/core/catalogues.h) that the desktop and the browser share, and into the
# page's script as the page's own texts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KORVALO_MSGFMT msgfmt REQUIRED)

file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS KORVALO_LANGUAGES)
set(KORVALO_PO_FILES "")
foreach(lang ${KORVALO_LANGUAGES})
  list(APPEND KORVALO_PO_FILES ${PROJECT_SOURCE_DIR}/po/${lang}.po)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)

set(KORVALO_CATALOGUES_CPP ${PROJECT_BINARY_DIR}/catalogues.cpp)
set(KORVALO_PAGE_TRANSLATIONS ${PROJECT_BINARY_DIR}/page_translations.js)
add_custom_command(
  OUTPUT ${KORVALO_CATALOGUES_CPP} ${KORVALO_PAGE_TRANSLATIONS}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/lang/make_catalogues.py
          ${KORVALO_CATALOGUES_CPP} ${KORVALO_PAGE_TRANSLATIONS}
          ${PROJECT_SOURCE_DIR}/po/korvalo.pot ${KORVALO_PO_FILES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/lang/make_catalogues.py ${PROJECT_SOURCE_DIR}/po/korvalo.pot
          ${KORVALO_PO_FILES}
  COMMENT "Building the translations from po/")
