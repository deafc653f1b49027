# Build helpers shared by every folder: one static library per source folder, one test binary per test folder.

add_library(norix_options INTERFACE)
target_include_directories(norix_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(norix_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(NORIX_WERROR)
    target_compile_options(norix_options INTERFACE -Werror)
endif()
if(NORIX_SANITIZE)
    # Every finding stops the program, so a test cannot pass over one. Clang 14 cannot emit its function-type
    # check for coroutines ("Cannot represent a difference across sections"), so that one check is left out.
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
        $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
    target_compile_options(norix_options INTERFACE ${sanitizers} -fno-omit-frame-pointer)
    target_link_options(norix_options INTERFACE ${sanitizers})
endif()

# Precompiled headers, where NORIX_PCH is on (the sanitizer build, whose compile time they halve): the standard
# library, GLM and JSON for every target, and GoogleTest and GoogleMock on top for the test suites. The plain
# build goes without, so it still proves that every file includes what it uses.
option(NORIX_PCH "Precompile the common headers of each target" OFF)
set(NORIX_COMMON_PCH <algorithm> <functional> <map> <memory> <optional> <string> <unordered_map> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
set(NORIX_TEST_PCH ${NORIX_COMMON_PCH} <gtest/gtest.h> <gmock/gmock.h>)

# norix_precompile(<target> <headers>...): one precompiled header per target; sharing one across targets
# breaks on their differing definitions (SDL's -D_REENTRANT).
function(norix_precompile target)
    if(NORIX_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# norix_library(<target> [DEPS <targets>...])
# Builds every .cpp of the calling folder (not its subfolders) into a static library.
function(norix_library target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${target} STATIC ${sources} ${headers})
    target_link_libraries(${target} PUBLIC norix_options ${ARG_DEPS})
    norix_precompile(${target} ${NORIX_COMMON_PCH})
endfunction()

# Under the sanitizers, suites that open windows keep Mesa's driver loaded from the start: Mesa unloads it before
# LeakSanitizer looks, so what the driver still holds would read as lost, in frames of no known module that no
# suppression can name. (Every suite would pay 50 ms a test for it, so only these do.)
set(NORIX_WINDOW_TEST_PROPERTIES)
if(NORIX_SANITIZE)
    find_file(NORIX_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)
    if(NORIX_GL_DRIVER)
        set(NORIX_WINDOW_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "LD_PRELOAD=path_list_prepend:${NORIX_GL_DRIVER}")
    else()
        message(WARNING "Mesa's swrast_dri.so is missing: window tests will report the driver's memory as leaked")
    endif()
endif()

# norix_test_suite(<target> [WINDOWS] [DEPS <targets>...])
# Builds every .cpp of the calling test folder into one GoogleTest binary registered with CTest. WINDOWS: its
# tests open windows (under Xvfb), themselves or through the game's executable.
function(norix_test_suite target)
    cmake_parse_arguments(ARG "WINDOWS" "" "DEPS" ${ARGN})
    set(properties)
    if(ARG_WINDOWS)
        set(properties ${NORIX_WINDOW_TEST_PROPERTIES})
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        message(STATUS "${target}: no test sources yet")
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE norix_test_support ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    norix_precompile(${target} ${NORIX_TEST_PCH})
    # A suite's files build six to a unit: most of a test file's compile time goes to parsing the engine's and
    # GoogleTest's headers, which a unit parses once. The libraries and the game still build file by file, so
    # they keep proving that every file includes what it uses.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "NORIX_DATA_ROOT=${PROJECT_SOURCE_DIR}/data" ${properties})
endfunction()

# norix_benchmark(<target> <source> [DEPS <targets>...])
function(norix_benchmark target source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE norix_options ${ARG_DEPS} benchmark::benchmark)
endfunction()
