# The compile options of every build of the project: the main build (top
# CMakeLists.txt) and the fuzz build (modules/flip/fuzz) include this file
# before they add any target.
#
#   VANTREL_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer; with g++
#                     this is the test build, where every warning is an error
#                     (clang, which the fuzz build uses, warns about other things)
#   VANTREL_TSAN      ThreadSanitizer

get_filename_component(_vantrel_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# x86-64-v3 makes std::fma one instruction; nothing else may be contracted, so
# results stay the same whatever the optimiser does.
add_compile_options(-march=x86-64-v3 -ffp-contract=off -Wall -Wextra)
# __FILE__ becomes the path inside the source tree, as assertion reports show it.
add_compile_options(-fmacro-prefix-map=${_vantrel_root}/=)
# A compiler cache with a base folder hands the compiler paths relative to the build folder instead.
file(RELATIVE_PATH _vantrel_source_from_build ${CMAKE_BINARY_DIR} ${_vantrel_root})
string(REGEX REPLACE "/$" "" _vantrel_source_from_build "${_vantrel_source_from_build}")
if(_vantrel_source_from_build)
  add_compile_options(-fmacro-prefix-map=${_vantrel_source_from_build}/=)
endif()

# The test configuration keeps assertions on.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g")

if(VANTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Werror)
  endif()
endif()
if(VANTREL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
