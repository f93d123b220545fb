# The Linux desktop and the Debian package.
#
# `cmake --install` installs the executable into PREFIX/lib/voxtera and its data where
# VOXTERA_DATA_RELATIVE leads from there (see the top CMakeLists.txt), and adds the launcher and the tools
# for course authors and translators in PREFIX/bin, the menu entry, the icons, the AppStream data, the
# manual pages and, in share/doc/voxtera, the copyright file and the changelog
# (cmake/VoxteraInstallDesktop.cmake). `cpack -G DEB` packs the same for the prefix /usr;
# scripts/package.sh configures the Debian layout, builds, checks the package with lintian, installs,
# starts and removes it.
set(VOXTERA_HOMEPAGE "https://voxtera.org/" CACHE STRING "The program's home page, for the AppStream data")
set(VOXTERA_SCREENSHOT_URL "https://voxtera.org/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots/ are published, for the AppStream data")
configure_file(${PROJECT_SOURCE_DIR}/desktop/org.voxtera.Voxtera.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/org.voxtera.Voxtera.metainfo.xml @ONLY)

# Manual pages, gzip-compressed without a time stamp as Debian wants them. The program's is written by
# hand (it is a desktop program: its pages say where its files are for the prefix it is installed to);
# the tools' come from their --help through help2man, when it is installed.
find_program(VOXTERA_HELP2MAN help2man)
find_program(VOXTERA_GZIP gzip REQUIRED)
set(_man ${PROJECT_BINARY_DIR}/man)
set(_man_pages)
if(VOXTERA_HELP2MAN)
  foreach(_tool
      "unit-writer|voxtera-unit-writer|build a Voxtera unit file from a course table and its sounds"
      "cue-builder|voxtera-cue-builder|write the cue sound file of Voxtera"
      "vx_override_signer_tool|voxtera-override-signer|sign and verify override files of Voxtera's texts")
    string(REPLACE "|" ";" _tool "${_tool}")
    list(GET _tool 0 _target)
    list(GET _tool 1 _name)
    list(GET _tool 2 _what)
    # help2man runs the tool under its installed name, so its help names it so.
    add_custom_command(
      OUTPUT ${_man}/${_name}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_man}/bin
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${_target}> ${_man}/bin/${_name}
      COMMAND ${VOXTERA_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
              --name=${_what} --output=${_man}/${_name}.1 ${_man}/bin/${_name}
      COMMAND ${VOXTERA_GZIP} -9nf ${_man}/${_name}.1
      DEPENDS ${_target}
      COMMENT "Writing the manual page of ${_name}"
      VERBATIM)
    list(APPEND _man_pages ${_man}/${_name}.1.gz)
  endforeach()
else()
  message(STATUS "help2man not found: the tools' manual pages are not made (scripts/install-deps.sh installs it)")
endif()
add_custom_target(voxtera_man_pages ALL DEPENDS ${_man_pages})
install(FILES ${_man_pages} DESTINATION share/man/man1)

# The copyright file and the changelog, where Debian looks for them.
set(_changelog ${PROJECT_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(
  OUTPUT ${_changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/desktop/changelog ${PROJECT_BINARY_DIR}/desktop/changelog
  COMMAND ${VOXTERA_GZIP} -9nf ${PROJECT_BINARY_DIR}/desktop/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/desktop/changelog
  VERBATIM)
add_custom_target(voxtera_changelog ALL DEPENDS ${_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/copyright ${_changelog} DESTINATION share/doc/voxtera)

# The names the program's manual page gives, as the build sets them.
string(REGEX REPLACE "^/" "" _dump_file "${VOXTERA_DUMP_FILE_NAME}")
install(CODE "
  set(VOXTERA_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(VOXTERA_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
  set(VOXTERA_VERSION \"${PROJECT_VERSION}\")
  set(VOXTERA_INSTALL_PROGRAM_DIR \"${VOXTERA_INSTALL_PROGRAM_DIR}\")
  set(VOXTERA_INSTALL_DATA_DIR \"${VOXTERA_INSTALL_DATA_DIR}\")
  set(VOXTERA_DUMP_SWITCH \"${VOXTERA_DUMP_SWITCH}\")
  set(VOXTERA_DUMP_FILE \"${_dump_file}\")
  set(VOXTERA_OVERRIDE_FILE \"${VOXTERA_OVERRIDE_FILE_NAME}\")
  set(VOXTERA_GZIP \"${VOXTERA_GZIP}\")
  set(VOXTERA_STRIP \"${CMAKE_STRIP}\")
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
# Lines of at most 80 columns, as the control file wants them.
set(CPACK_PACKAGE_DESCRIPTION [=[
Voxtera teaches Russian-speaking computer professionals the English words of
their work: code review, incidents, planning meetings, security, data, cloud
infrastructure, testing, product work, architecture and careers.
.
Each unit holds 22 word cards with recorded sounds. The learner works through
it in five stages: an introduction that ends in a gap exercise, choosing
translations by ear (twice), typing the word that is heard, and listening and
repeating with their own voice recorded and played back.
.
The package also holds the tools for course authors and translators:
voxtera-unit-writer, voxtera-cue-builder and voxtera-override-signer.]=])
# The install runs with DESTDIR and the real prefix, so the menu entry names the real launcher.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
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
# A package of the program-folder layout would put the data under /usr/lib: refuse to pack one.
set(CPACK_VOXTERA_DATA_DIR ${VOXTERA_INSTALL_DATA_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/VoxteraCheckPackageLayout.cmake)
include(CPack)
