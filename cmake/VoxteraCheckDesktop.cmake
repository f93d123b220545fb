# Installs the build into a scratch folder and validates the menu entry and the AppStream data there.
# In: BUILD, DESTINATION, DESKTOP_FILE_VALIDATE, APPSTREAMCLI.
file(REMOVE_RECURSE "${DESTINATION}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${DESTINATION}"
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(check
    "${DESKTOP_FILE_VALIDATE};${DESTINATION}/share/applications/org.voxtera.Voxtera.desktop"
    "${APPSTREAMCLI};validate;--no-net;--explain;${DESTINATION}/share/metainfo/org.voxtera.Voxtera.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc)
    message(FATAL_ERROR "${check}:\n${out}")
  endif()
endforeach()
foreach(file bin/voxtera bin/voxtera-unit-writer bin/voxtera-cue-builder bin/voxtera-override-signer
             share/icons/hicolor/scalable/apps/voxtera.svg share/icons/hicolor/48x48/apps/voxtera.png
             lib/voxtera/voxtera share/man/man1/voxtera.1.gz share/doc/voxtera/copyright)
  if(NOT EXISTS "${DESTINATION}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
