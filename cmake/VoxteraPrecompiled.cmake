# Precompiled headers: the Qt and standard headers most sources include are parsed once per kind of target
# instead of once per source. Only outside headers go in, so editing our own headers never rebuilds them.
#
# GCC takes a precompiled header only where every macro defined when it was made is defined the same way, so
# each kind's header is made by a target of its own that links just what every target of the kind links
# (Qt Core or Widgets, GoogleTest); the targets of the kind reuse it, whatever else they define. CMake adds
# -Winvalid-pch: with VOXTERA_WERROR a target that does not fit its kind fails to build rather than silently
# parsing everything again. Clang checks its headers differently: the fuzz build goes without.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(_pch_default ON)
else()
  set(_pch_default OFF)
endif()
option(VOXTERA_PCH "Precompile the most used Qt and standard headers (GCC)" ${_pch_default})

set(_std <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <limits>
         <memory> <optional> <string> <vector>)
set(_qt_core <QByteArray> <QDir> <QFile> <QFileInfo> <QObject> <QString> <QStringList> <QTimer>)
set(_qt_gui <QApplication> <QColor> <QDialog> <QFont> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPixmap>
            <QPushButton> <QWidget>)
set(_test <gtest/gtest.h> <QTemporaryDir>)

# For each kind: the headers, and what its targets all link.
set(VOXTERA_PCH_core_HEADERS ${_std} ${_qt_core})
set(VOXTERA_PCH_core_LINKS Qt6::Core)
set(VOXTERA_PCH_gui_HEADERS ${_std} ${_qt_core} ${_qt_gui})
set(VOXTERA_PCH_gui_LINKS Qt6::Widgets)
set(VOXTERA_PCH_core_test_HEADERS ${_std} ${_qt_core} ${_test})
set(VOXTERA_PCH_core_test_LINKS Qt6::Core GTest::gtest)
set(VOXTERA_PCH_gui_test_HEADERS ${_std} ${_qt_core} ${_qt_gui} ${_test})
set(VOXTERA_PCH_gui_test_LINKS Qt6::Widgets GTest::gtest)

# voxtera_pch(KIND TARGETS...): the targets compile with the precompiled header of KIND (core, gui, core_test,
# gui_test), made once by the object library vx_pch_KIND.
function(voxtera_pch kind)
  if(NOT VOXTERA_PCH)
    return()
  endif()
  if(NOT DEFINED VOXTERA_PCH_${kind}_HEADERS)
    message(FATAL_ERROR "voxtera_pch: no kind ${kind}")
  endif()
  set(maker vx_pch_${kind})
  if(NOT TARGET ${maker})
    set(source ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The object that makes the precompiled header of kind ${kind}.\n")
    add_library(${maker} OBJECT ${source})
    set_target_properties(${maker} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    # -Wpedantic changes the predefined macros: the maker warns as its users do.
    voxtera_warnings(${maker})
    target_link_libraries(${maker} PRIVATE ${VOXTERA_PCH_${kind}_LINKS})
    target_precompile_headers(${maker} PRIVATE ${VOXTERA_PCH_${kind}_HEADERS})
  endif()
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${maker})
  endforeach()
endfunction()
