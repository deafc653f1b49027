# The browser build (emcmake cmake, see tools/web.sh): the libraries that the desktop finds on the system are
# given to em++ from the same Debian packages, header-only ones through a folder of links, pugixml compiled
# from Debian's source package, and the game links into a page with its data and font packed beside it.

set(NORIX_WEB_PUGIXML_SOURCE "" CACHE PATH "The unpacked pugixml source tree (tools/web.sh fetches it)")
set(NORIX_WEB_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "The TrueType font packed with the page (from fonts-dejavu-core)")
set(NORIX_WEB_BOLD_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "Its bold weight, packed with it")
# Where the packed fonts are found inside the page's file system.
set(NORIX_WEB_FONT_PATH /fonts/DejaVuSans.ttf)
set(NORIX_WEB_BOLD_FONT_PATH /fonts/DejaVuSans-Bold.ttf)
# The fonts are cut down to the scripts the renderer's glyph atlas can hold (Latin with its extensions, Greek,
# Cyrillic, punctuation, currency, arrows and shapes; engine/render/Font.cpp packs a part of these), without
# hinting, which stb_truetype does not use: a fifth of the download.
set(NORIX_WEB_FONT_CHARACTERS U+0020-024F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+25A0-25FF,U+FFFD)

# The browser has its own front end; the desktop's needs SDL and fontconfig.
list(REMOVE_ITEM NORIX_SOURCE_FOLDERS engine/platform/sdl)

# Header-only libraries, linked one by one so that em++ never sees the rest of the host's /usr/include.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(link IN ITEMS glm nlohmann utf8cpp)
    file(CREATE_LINK /usr/include/${link} ${web_include}/${link} SYMBOLIC)
endforeach()
foreach(header IN ITEMS stb_image.h stb_image_write.h stb_truetype.h)
    file(CREATE_LINK /usr/include/stb/${header} ${web_include}/${header} SYMBOLIC)
endforeach()
if(NOT EXISTS ${NORIX_WEB_PUGIXML_SOURCE}/src/pugixml.cpp)
    message(FATAL_ERROR "NORIX_WEB_PUGIXML_SOURCE must name pugixml's source tree (tools/web.sh fetches it)")
endif()
foreach(header IN ITEMS pugixml.hpp pugiconfig.hpp)
    file(CREATE_LINK ${NORIX_WEB_PUGIXML_SOURCE}/src/${header} ${web_include}/${header} SYMBOLIC)
endforeach()

# libc++ 13 keeps the coroutine types in std::experimental; the compatibility folder gives them a <coroutine>.
# -fwasm-exceptions crashes this clang at -O2, so exceptions are the JavaScript-based kind.
target_include_directories(norix_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/engine/platform/web/compat
    ${web_include})
# Clang notes that the shim's types live in std::experimental; that is the shim's point.
target_compile_options(norix_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(norix_options INTERFACE -fexceptions)
# em++ runs its JavaScript optimiser under node, which finds Debian's acorn only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# pkg-config answers from here only: the host's .pc files describe libraries em++ cannot link.
set(web_pkgconfig ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(WRITE ${web_pkgconfig}/stb.pc "Name: stb\nDescription: stb headers\nVersion: 0\nCflags: -isystem ${web_include}\n")
file(WRITE ${web_pkgconfig}/glesv2.pc "Name: glesv2\nDescription: WebGL 2\nVersion: 3.0\nLibs: -lGL\n")
set(ENV{PKG_CONFIG_LIBDIR} ${web_pkgconfig})
set(ENV{PKG_CONFIG_PATH} "")

find_program(NORIX_WEB_PYFTSUBSET pyftsubset REQUIRED)
set(web_fonts)
set(web_font_options)
foreach(weight IN ITEMS FONT BOLD_FONT)
    get_filename_component(name ${NORIX_WEB_${weight}_PATH} NAME)
    set(cut ${CMAKE_BINARY_DIR}/web-font/${name})
    add_custom_command(OUTPUT ${cut}
        COMMAND ${NORIX_WEB_PYFTSUBSET} ${NORIX_WEB_${weight}_FILE} --unicodes=${NORIX_WEB_FONT_CHARACTERS}
            --no-hinting --legacy-kern --drop-tables+=FFTM --output-file=${cut}
        DEPENDS ${NORIX_WEB_${weight}_FILE}
        COMMENT "Cutting the page's ${name} down to the characters the game can draw")
    list(APPEND web_fonts ${cut})
    list(APPEND web_font_options "SHELL:--preload-file ${cut}@${NORIX_WEB_${weight}_PATH}")
endforeach()
add_custom_target(norix_web_font DEPENDS ${web_fonts})

# What Debian's libstb gives the desktop's link (the executable links it).
add_library(norix_web_stb STATIC ${PROJECT_SOURCE_DIR}/engine/platform/web/compat/stb.c)
target_include_directories(norix_web_stb SYSTEM PRIVATE ${web_include})

# find_package(pugixml) and find_package(utf8cpp) take the configurations in cmake/web/.
set(pugixml_DIR ${PROJECT_SOURCE_DIR}/cmake/web CACHE PATH "" FORCE)
set(utf8cpp_DIR ${PROJECT_SOURCE_DIR}/cmake/web CACHE PATH "" FORCE)

# norix_web_page(<target>)
# Makes the executable the page's script: tractor.js and tractor.wasm beside index.html in site/, with the data
# folder and the font packed into tractor.data.
function(norix_web_page target)
    set(site ${CMAKE_BINARY_DIR}/site)
    set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
    target_link_libraries(${target} PRIVATE norix_web_stb)
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.json
        ${PROJECT_SOURCE_DIR}/data/*.png)
    target_link_options(${target} PRIVATE
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
        -lidbfs.js
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
        "SHELL:--exclude-file *.md"
        "SHELL:--exclude-file *.svg"
        ${web_font_options})
    add_dependencies(${target} norix_web_font)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${data_files} ${web_fonts})
    target_compile_definitions(${target} PRIVATE NORIX_WEB_FONT_PATH="${NORIX_WEB_FONT_PATH}"
        NORIX_WEB_BOLD_FONT_PATH="${NORIX_WEB_BOLD_FONT_PATH}" NORIX_WEB_DATA_ROOT="/data")

    # The page itself, copied beside the script whenever it changes.
    add_custom_command(OUTPUT ${site}/index.html
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${site}/index.html
        DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)
    add_custom_target(${target}_page ALL DEPENDS ${site}/index.html)
endfunction()
