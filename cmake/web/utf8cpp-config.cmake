# utf8cpp for the browser build: the headers of Debian's libutfcpp-dev, through the build's folder of links.
if(NOT TARGET utf8::cpp)
    add_library(norix_web_utf8cpp INTERFACE)
    target_include_directories(norix_web_utf8cpp SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include/utf8cpp)
    add_library(utf8::cpp ALIAS norix_web_utf8cpp)
endif()
set(utf8cpp_FOUND TRUE)
