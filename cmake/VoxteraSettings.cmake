# Fixed values of the program that the build enciphers into it. Each is defined here and nowhere else.
set(VOXTERA_CATALOG_KEY "q7Lm2XbZ" CACHE STRING "Key of the message catalog (8 printable ASCII characters)")
set(VOXTERA_SHORT_NAME_KEYS
    "70=Wt;80=sK4;90=wAv3q;130=Rc9;140=Hk7pQ;150=vO1;160=dG2;190=wL5;210=tP8;230=aCm;240=lB6;250=fS3;270=xE;280=cU2;340=m1;350=m2x;360=m3y;370=m4z;380=m5w;390=m6v;400=m7u;410=m8t"
    CACHE STRING "Keys of the enciphered short names, as CODE=KEY pairs (2 to 7 printable ASCII characters)")
set(VOXTERA_CONST_KEYS "UnitFilePrefix=uF1x;UnitFileExtension=uE2;SoundHelpDocument=sH3d;StageHelpDocument=sT7h;DumpSwitch=dS4;DumpFileName=dF5n;OverrideFileName=oF6n"
    CACHE STRING "Keys of the other enciphered fixed names, as NAME=KEY pairs")
set(VOXTERA_OVERRIDE_SALT "Vx7mQ2pL" CACHE STRING "8-character salt mixed into the override file's check digest")
set(VOXTERA_DUMP_SWITCH "/dumpcatalog" CACHE STRING "Command-line switch that writes the catalog dump")
set(VOXTERA_DUMP_FILE_NAME "/catalog-dump.txt" CACHE STRING "Dump file, under the program folder")
set(VOXTERA_OVERRIDE_FILE_NAME "/texts.txt" CACHE STRING "Override file, under the program folder")

string(LENGTH "${VOXTERA_CATALOG_KEY}" _len)
if(NOT _len EQUAL 8)
  message(FATAL_ERROR "VOXTERA_CATALOG_KEY must have 8 characters")
endif()
string(LENGTH "${VOXTERA_OVERRIDE_SALT}" _len)
if(NOT _len EQUAL 8)
  message(FATAL_ERROR "VOXTERA_OVERRIDE_SALT must have 8 characters")
endif()

# The About box's links. Empty by default: the project has no web site or feedback address of its own yet,
# and an empty address hides its row rather than showing a made-up one.
set(VOXTERA_WEB_ADDRESS "" CACHE STRING "The maker's web address shown in the About box (empty: no link)")
set(VOXTERA_FEEDBACK_ADDRESS "" CACHE STRING "The feedback address of the About box, e.g. a mailto: address (empty: no link)")
foreach(_address VOXTERA_WEB_ADDRESS VOXTERA_FEEDBACK_ADDRESS)
  if("${${_address}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${_address} must not hold quotes or backslashes")
  endif()
endforeach()
