# Compiler, linker and cache settings shared by every target.

option(VELTRANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELTRANE_TSAN "Build with ThreadSanitizer (the connection's threads)" OFF)
option(VELTRANE_FUZZ "Instrument for libFuzzer's coverage and build the reader fuzzer (clang only)" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # BASEDIR and NOHASHDIR let a second checkout in another folder hit the same cache entries: the compiler then sees
    # paths relative to the build folder, so no option may name the checkout's own folder.
    set(_ccache_launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${_ccache_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache_launcher})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()

# Portable arithmetic: no fused multiply-add, no fast-math anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math)

# A derived declaration that hides an inherited virtual of the same name is an error; where the overload is meant,
# the derived class brings the inherited one back with a using-declaration.
set(VELTRANE_WARNINGS -Wall -Wextra -Werror -Woverloaded-virtual -Wno-unused-parameter -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12's optimiser and thread instrumentation report bounds inside std::string that it cannot prove (false
    # positives in inlined concatenation); they are printed but do not fail the build.
    list(APPEND VELTRANE_WARNINGS -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=restrict)
endif()

if(VELTRANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(VELTRANE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VELTRANE_FUZZ needs clang (libFuzzer); use the fuzz preset")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELTRANE_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
