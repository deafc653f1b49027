# norix_build_id(<variable>): the build identifier, 32 hexadecimal digits, the same for every configure of one
# commit: the start of the commit's hash, or NORIX_BUILD_ID when set (a build outside a git checkout, e.g. from
# a source archive, names its release there); zeros when neither is known. CMake configures again when HEAD
# moves, so the identifier follows the checkout.
function(norix_build_id variable)
    set(NORIX_BUILD_ID "" CACHE STRING "Build identifier (32 hexadecimal digits) when the source is not a git checkout")
    set(id "${NORIX_BUILD_ID}")
    find_package(Git QUIET)
    if(NOT id AND GIT_FOUND)
        norix_git(commit rev-parse HEAD)
        if(commit MATCHES "^[0-9a-f]+$")
            string(SUBSTRING "${commit}" 0 32 id)
            norix_watch_head()
        endif()
    endif()
    string(LENGTH "${id}" length)
    if(NOT id MATCHES "^[0-9a-f]+$" OR NOT length EQUAL 32)
        if(id)
            message(WARNING "NORIX_BUILD_ID \"${id}\" is not 32 hexadecimal digits; using zeros")
        endif()
        set(id 00000000000000000000000000000000)
    endif()
    set(${variable} "${id}" PARENT_SCOPE)
endfunction()

# norix_git(<variable> <git arguments>...): git's output in the source tree, empty on failure.
function(norix_git variable)
    execute_process(COMMAND ${GIT_EXECUTABLE} ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
        set(output "")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# Configure again when HEAD moves: HEAD itself (a checkout), its reflog (every commit, reset or checkout) and the
# branch it names, in whichever of them exist (worktrees keep them in different folders).
function(norix_watch_head)
    norix_git(branch symbolic-ref -q HEAD)
    foreach(name HEAD logs/HEAD ${branch})
        norix_git(path rev-parse --git-path ${name})
        if(path)
            file(REAL_PATH "${path}" path BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
            if(EXISTS "${path}")
                set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
            endif()
        endif()
    endforeach()
endfunction()
