# The Linux desktop and the Debian package.
#
# `cmake --install` adds to the program folder the menu entry, the icon in the hicolor theme, the
# AppStream data, a launcher and the tools for course authors and translators, under names that say
# whose they are (cmake/VoxteraInstallDesktop.cmake says where). `cpack -G DEB` packs the same for
# /opt/voxtera and /usr (scripts/package.sh builds, installs, starts and removes it).
set(VOXTERA_HOMEPAGE "https://voxtera.org/" CACHE STRING "The program's home page, for the AppStream data")
set(VOXTERA_SCREENSHOT_URL "https://voxtera.org/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots/ are published, for the AppStream data")
configure_file(${PROJECT_SOURCE_DIR}/desktop/org.voxtera.Voxtera.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/org.voxtera.Voxtera.metainfo.xml @ONLY)

install(CODE "
  set(VOXTERA_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(VOXTERA_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
  set(VOXTERA_TOOLS \"$<TARGET_FILE:unit-writer>;voxtera-unit-writer;$<TARGET_FILE:cue-builder>;voxtera-cue-builder;$<TARGET_FILE:vx_override_signer_tool>;voxtera-override-signer\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/VoxteraInstallDesktop.cmake\")
")

# desktop-file-validate and appstreamcli, when installed, check what is installed.
if(VOXTERA_TESTS)
  find_program(VOXTERA_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(VOXTERA_APPSTREAMCLI appstreamcli)
  if(VOXTERA_DESKTOP_FILE_VALIDATE AND VOXTERA_APPSTREAMCLI)
    add_test(NAME DesktopFiles.ValidateEntryAndAppStreamData
             COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DDESTINATION=${PROJECT_BINARY_DIR}/desktop-check
                     -DDESKTOP_FILE_VALIDATE=${VOXTERA_DESKTOP_FILE_VALIDATE} -DAPPSTREAMCLI=${VOXTERA_APPSTREAMCLI}
                     -P ${PROJECT_SOURCE_DIR}/cmake/VoxteraCheckDesktop.cmake)
    set_tests_properties(DesktopFiles.ValidateEntryAndAppStreamData PROPERTIES TIMEOUT 120)
  endif()
endif()

set(CPACK_PACKAGE_NAME voxtera)
set(CPACK_PACKAGE_VENDOR "Voxtera")
set(CPACK_PACKAGE_CONTACT "Voxtera developers <dev@voxtera.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English vocabulary and pronunciation trainer for computer professionals")
set(CPACK_PACKAGE_DESCRIPTION
    "Voxtera teaches Russian-speaking computer professionals the English words of their work: 22 word cards a unit, with recorded sounds, in five stages from meeting the words to repeating them with the learner's own voice recorded.")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt)
set(CPACK_INSTALL_PREFIX /opt)
# The program folder goes under /opt and the rest under /usr: the install must see the real prefix, so it
# runs with DESTDIR (which takes CPACK_INSTALL_PREFIX as the prefix).
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VOXTERA_HOMEPAGE})
# Libraries from the binaries (dpkg-shlibdeps); what is loaded at run time by name, added by hand:
# Qt's X11 platform plugin, xdg-open for documents, and SDL2, which the program opens when sound is first needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils, libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-liberation2")
include(CPack)
