# Run by `cmake --install`: writes the menu entry with the installed program's full path (the prefix is only
# known at install time, --prefix may differ from the configured one) and records it for `make uninstall`.
set(_chalkline_apps "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
file(READ "${CHALKLINE_DESKTOP_TEMPLATE}" _chalkline_entry)
string(REPLACE "@BINDIR@" "${CMAKE_INSTALL_PREFIX}/bin" _chalkline_entry "${_chalkline_entry}")
file(MAKE_DIRECTORY "${_chalkline_apps}")
file(WRITE "${_chalkline_apps}/chalkline.desktop" "${_chalkline_entry}")
message(STATUS "Installing: ${_chalkline_apps}/chalkline.desktop")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_chalkline_apps}/chalkline.desktop")
