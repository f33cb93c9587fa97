# Usage requirements that every target of ours links (PRIVATE) instead of global flags, so that
# third-party code built in the same tree (GoogleTest for Windows) keeps its own.

# Our own code builds warning-free: every warning is an error.
add_library(morvela_warnings INTERFACE)
add_library(morvela::warnings ALIAS morvela_warnings)
if(MSVC)
  target_compile_options(morvela_warnings INTERFACE /W4 /WX /utf-8)
else()
  target_compile_options(morvela_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                    -Wnon-virtual-dtor -Wcast-align -Wconversion -Wsign-conversion
                                                    -Wold-style-cast -Wnull-dereference -Woverloaded-virtual
                                                    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
                                                    -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(morvela_warnings INTERFACE -Wduplicated-cond -Wduplicated-branches
                                                      -Wlogical-op -Wuseless-cast)
  endif()
endif()

# The memory and undefined-behaviour checks that the test command runs as a second build.
add_library(morvela_sanitizers INTERFACE)
add_library(morvela::sanitizers ALIAS morvela_sanitizers)
if(MORVELA_SANITIZE)
  target_compile_options(morvela_sanitizers INTERFACE -fsanitize=address,undefined
                                                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(morvela_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

add_library(morvela_options INTERFACE)
add_library(morvela::options ALIAS morvela_options)
target_compile_features(morvela_options INTERFACE cxx_std_20)
target_link_libraries(morvela_options INTERFACE morvela::warnings morvela::sanitizers)
