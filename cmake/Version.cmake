# The program's identity, set once: the version comes from project(), the rest is here. A
# generated header hands them to the code; the installed files get them when configured.
set(KORVALO_APP_ID "io.github.korvalo.Korvalo")  # desktop entry, metadata, the window's class
set(KORVALO_RELEASE_DATE "2026-12-16")  # of PROJECT_VERSION, for the metadata and the changelog

configure_file(${CMAKE_CURRENT_LIST_DIR}/korvalo_version.h.in
               ${PROJECT_BINARY_DIR}/generated/korvalo_version.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
