# Helpers that give every library and test the same shape.

# veltrane_library(name SOURCES... [DEPS ...] [PUBLIC_DEPS ...])
function(veltrane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VELTRANE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# The generated message headers that most sources of the game and of its tests include, the two largest among them
# a megabyte each: the precompiled headers of those targets hold them, parsed once instead of in every source.
set(VELTRANE_MESSAGE_HEADERS <protocol/BagProto.pb.h> <protocol/BossProto.pb.h> <protocol/CmdProto.pb.h>
    <protocol/CodeProto.pb.h> <protocol/DataProto.pb.h> <protocol/FightProto.pb.h> <protocol/MissionProto.pb.h>
    <protocol/ShopProto.pb.h> <protocol/UnionProto.pb.h> <protocol/UserProto.pb.h>)

# Globs the sources of a folder tree, so that adding a file needs no CMake edit.
function(veltrane_glob out)
    set(files)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# veltrane_test_labels(target LABEL FILTER [LABEL FILTER]...): one CTest label per test-suite prefix. A label's
# tests carry the global property VELTRANE_TEST_COST_<label> as their cost, if it is set: ctest starts costly tests
# first when it has no timings of its own yet (a fresh build folder), so that the longest do not end the run alone.
function(veltrane_test_labels target)
    include(GoogleTest)
    set(args ${ARGN})
    list(LENGTH args n)
    math(EXPR last "${n} - 1")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET args ${i} label)
        list(GET args ${j} filter)
        # A filter given twice (as two merged lists each add it) would run its tests twice.
        get_property(seen GLOBAL PROPERTY VELTRANE_TEST_FILTERS)
        if("${target} ${filter}" IN_LIST seen)
            message(FATAL_ERROR "veltrane_test_labels: ${target} \"${filter}\" is listed twice")
        endif()
        set_property(GLOBAL APPEND PROPERTY VELTRANE_TEST_FILTERS "${target} ${filter}")
        get_property(cost GLOBAL PROPERTY VELTRANE_TEST_COST_${label})
        if(NOT cost)
            set(cost 0)
        endif()
        gtest_discover_tests(${target} TEST_FILTER "${filter}" DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS ${label} COST ${cost} ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endforeach()
endfunction()
