# Build helpers shared by every folder: one static library per source folder, one test binary per test folder.

add_library(norix_options INTERFACE)
target_include_directories(norix_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(norix_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(NORIX_WERROR)
    target_compile_options(norix_options INTERFACE -Werror)
endif()
if(NORIX_SANITIZE)
    target_compile_options(norix_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(norix_options INTERFACE -fsanitize=address,undefined)
endif()

# norix_library(<target> [DEPS <targets>...])
# Builds every .cpp of the calling folder (not its subfolders) into a static library.
function(norix_library target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${target} STATIC ${sources} ${headers})
    target_link_libraries(${target} PUBLIC norix_options ${ARG_DEPS})
endfunction()

# norix_test_suite(<target> [DEPS <targets>...])
# Builds every .cpp of the calling test folder into one GoogleTest binary registered with CTest.
function(norix_test_suite target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        message(STATUS "${target}: no test sources yet")
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE norix_test_support ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "NORIX_DATA_ROOT=${PROJECT_SOURCE_DIR}/data")
endfunction()

# norix_benchmark(<target> <source> [DEPS <targets>...])
function(norix_benchmark target source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE norix_options ${ARG_DEPS} benchmark::benchmark)
endfunction()
