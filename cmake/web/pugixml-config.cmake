# pugixml for the browser build: compiled by em++ from the source tree that tools/web.sh unpacks from Debian's
# source package (the Debian binary package ships a host library only).
if(NOT TARGET pugixml::pugixml)
    add_library(norix_web_pugixml STATIC ${NORIX_WEB_PUGIXML_SOURCE}/src/pugixml.cpp)
    target_include_directories(norix_web_pugixml SYSTEM PUBLIC ${NORIX_WEB_PUGIXML_SOURCE}/src)
    target_compile_options(norix_web_pugixml PRIVATE -fexceptions)
    add_library(pugixml::pugixml ALIAS norix_web_pugixml)
endif()
set(pugixml_FOUND TRUE)
