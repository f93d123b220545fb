# Runs at install time (cmake --install, cpack): installs the menu entry, the icons, the AppStream data,
# the launcher and the course authors' and translators' tools.
#
# The program folder is PREFIX/voxtera. Everything else goes under PREFIX (bin/, share/), except for the
# prefix /opt, the Debian package's: there the add-on folder holds only the program folder, and the
# rest goes under /usr, where the desktop and the shell look for it.
# In: VOXTERA_SOURCE_DIR, VOXTERA_BINARY_DIR, VOXTERA_TOOLS (pairs of built file and installed name).
string(REGEX REPLACE "/+$" "" _prefix "${CMAKE_INSTALL_PREFIX}")
if(_prefix STREQUAL "/opt")
  set(_root /usr)
else()
  set(_root "${_prefix}")
endif()
set(_desktop "${VOXTERA_SOURCE_DIR}/desktop")
set(_staging "${VOXTERA_BINARY_DIR}/desktop-install")

set(VOXTERA_PROGRAM "${_prefix}/voxtera/voxtera")
set(VOXTERA_LAUNCHER "${_root}/bin/voxtera")
configure_file("${_desktop}/voxtera.in" "${_staging}/voxtera" @ONLY)
configure_file("${_desktop}/org.voxtera.Voxtera.desktop.in" "${_staging}/org.voxtera.Voxtera.desktop" @ONLY)

file(INSTALL DESTINATION "${_root}/bin" TYPE PROGRAM FILES "${_staging}/voxtera")
while(VOXTERA_TOOLS)
  list(POP_FRONT VOXTERA_TOOLS _built _name)
  file(INSTALL DESTINATION "${_root}/bin" TYPE PROGRAM FILES "${_built}" RENAME "${_name}")
endwhile()
file(INSTALL DESTINATION "${_root}/share/applications" TYPE FILE FILES "${_staging}/org.voxtera.Voxtera.desktop")
file(INSTALL DESTINATION "${_root}/share/metainfo" TYPE FILE
     FILES "${VOXTERA_BINARY_DIR}/desktop/org.voxtera.Voxtera.metainfo.xml")
file(INSTALL DESTINATION "${_root}/share/icons/hicolor/scalable/apps" TYPE FILE
     FILES "${VOXTERA_SOURCE_DIR}/content/pictures/app-icon.svg" RENAME voxtera.svg)
file(GLOB _icons "${_desktop}/icons/voxtera-*.png")
foreach(_icon ${_icons})
  string(REGEX REPLACE ".*voxtera-([0-9]+)\\.png$" "\\1" _size "${_icon}")
  file(INSTALL DESTINATION "${_root}/share/icons/hicolor/${_size}x${_size}/apps" TYPE FILE
       FILES "${_icon}" RENAME voxtera.png)
endforeach()
