# Runs at install time (cmake --install, cpack): installs the launcher, the course authors' and
# translators' tools, the menu entry, the icons and the AppStream data under the prefix.
#
# The executable is PREFIX/VOXTERA_INSTALL_PROGRAM_DIR/voxtera (installed by the build's install rules, with
# its data); the launcher PREFIX/bin/voxtera is a relative link to it, so a prefix can be moved as a whole.
# In: VOXTERA_SOURCE_DIR, VOXTERA_BINARY_DIR, VOXTERA_VERSION, VOXTERA_INSTALL_PROGRAM_DIR,
#     VOXTERA_INSTALL_DATA_DIR, VOXTERA_DUMP_SWITCH, VOXTERA_DUMP_FILE, VOXTERA_OVERRIDE_FILE, VOXTERA_GZIP,
#     VOXTERA_STRIP, VOXTERA_TOOLS (pairs of built file and installed name).
string(REGEX REPLACE "/+$" "" _prefix "${CMAKE_INSTALL_PREFIX}")
set(_desktop "${VOXTERA_SOURCE_DIR}/desktop")
set(_staging "${VOXTERA_BINARY_DIR}/desktop-install")

set(VOXTERA_LAUNCHER "${_prefix}/bin/voxtera")
configure_file("${_desktop}/org.voxtera.Voxtera.desktop.in" "${_staging}/org.voxtera.Voxtera.desktop" @ONLY)

# file(INSTALL) does not follow DESTDIR for links it has not got, so the link is made where it goes.
set(_bin "$ENV{DESTDIR}${_prefix}/bin")
file(MAKE_DIRECTORY "${_bin}")
file(RELATIVE_PATH _target "${_prefix}/bin" "${_prefix}/${VOXTERA_INSTALL_PROGRAM_DIR}/voxtera")
message(STATUS "Installing: ${_bin}/voxtera -> ${_target}")
file(REMOVE "${_bin}/voxtera")
file(CREATE_LINK "${_target}" "${_bin}/voxtera" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_prefix}/bin/voxtera")

set(_binaries "$ENV{DESTDIR}${_prefix}/${VOXTERA_INSTALL_PROGRAM_DIR}/voxtera")
while(VOXTERA_TOOLS)
  list(POP_FRONT VOXTERA_TOOLS _built _name)
  file(INSTALL DESTINATION "${_prefix}/bin" TYPE PROGRAM FILES "${_built}" RENAME "${_name}")
  list(APPEND _binaries "${_bin}/${_name}")
endwhile()
# `cmake --install --strip` and cpack strip the program and the renamed tools as Debian's dh_strip does:
# the symbols and the compiler's notes go.
if(CMAKE_INSTALL_DO_STRIP AND VOXTERA_STRIP)
  foreach(_binary ${_binaries})
    execute_process(COMMAND "${VOXTERA_STRIP}" --remove-section=.comment --remove-section=.note "${_binary}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
file(INSTALL DESTINATION "${_prefix}/share/applications" TYPE FILE FILES "${_staging}/org.voxtera.Voxtera.desktop")
file(INSTALL DESTINATION "${_prefix}/share/metainfo" TYPE FILE
     FILES "${VOXTERA_BINARY_DIR}/desktop/org.voxtera.Voxtera.metainfo.xml")
file(INSTALL DESTINATION "${_prefix}/share/icons/hicolor/scalable/apps" TYPE FILE
     FILES "${VOXTERA_SOURCE_DIR}/content/pictures/app-icon.svg" RENAME voxtera.svg)
file(GLOB _icons "${_desktop}/icons/voxtera-*.png")
foreach(_icon ${_icons})
  string(REGEX REPLACE ".*voxtera-([0-9]+)\\.png$" "\\1" _size "${_icon}")
  file(INSTALL DESTINATION "${_prefix}/share/icons/hicolor/${_size}x${_size}/apps" TYPE FILE
       FILES "${_icon}" RENAME voxtera.png)
endforeach()

# The program's manual page names the data folder of this prefix.
set(VOXTERA_DATA_DIR "${_prefix}/${VOXTERA_INSTALL_DATA_DIR}")
configure_file("${_desktop}/man/voxtera.1.in" "${_staging}/voxtera.1" @ONLY)
execute_process(COMMAND "${VOXTERA_GZIP}" -9nf "${_staging}/voxtera.1" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL DESTINATION "${_prefix}/share/man/man1" TYPE FILE FILES "${_staging}/voxtera.1.gz")
