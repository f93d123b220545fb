# Runs in cpack before the package is made: the data must lie where architecture-independent data goes.
# In: CPACK_VOXTERA_DATA_DIR (the data folder under the prefix).
if(NOT CPACK_VOXTERA_DATA_DIR MATCHES "^share/")
  message(FATAL_ERROR "The data would be packed into /usr/${CPACK_VOXTERA_DATA_DIR}: configure the package build "
                      "with -DVOXTERA_DATA_RELATIVE=../../share/voxtera (scripts/package.sh does).")
endif()
