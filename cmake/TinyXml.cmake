# TinyXML 2.6.2 for the Windows build, compiled from Debian's source package
# with Debian's patches applied, which tools/prepare-tinyxml unpacks into the
# build tree. Defines the static library typlo_tinyxml.

set(TYPLO_TINYXML_DIR ${CMAKE_SOURCE_DIR}/build/third-party/tinyxml
    CACHE PATH "Unpacked Debian source package tinyxml (patches applied)")

set(TYPLO_TINYXML_SOURCES tinyxml.cpp tinystr.cpp tinyxmlerror.cpp tinyxmlparser.cpp)
foreach(source tinyxml.h tinystr.h ${TYPLO_TINYXML_SOURCES})
  if(NOT EXISTS ${TYPLO_TINYXML_DIR}/${source})
    message(FATAL_ERROR
      "TinyXML sources are missing: ${TYPLO_TINYXML_DIR}/${source} not found.\n"
      "Run tools/prepare-tinyxml (it fetches Debian's source package \"tinyxml\"), "
      "or set TYPLO_TINYXML_DIR to an unpacked copy of it.")
  endif()
endforeach()

list(TRANSFORM TYPLO_TINYXML_SOURCES PREPEND ${TYPLO_TINYXML_DIR}/)
add_library(typlo_tinyxml STATIC ${TYPLO_TINYXML_SOURCES})
target_compile_definitions(typlo_tinyxml PUBLIC TIXML_USE_STL)
target_include_directories(typlo_tinyxml SYSTEM PUBLIC ${TYPLO_TINYXML_DIR})
# Not our code: its warnings are not ours to fix.
target_compile_options(typlo_tinyxml PRIVATE -w)
